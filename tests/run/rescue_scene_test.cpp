// The run scene: spawn shares and draws, the cadence, segment ends, failure, continue.
#include <gtest/gtest.h>

#include <set>

#include "platform/world/camera.h"
#include "rescue_fixture.h"
#include "run/obstacle.h"

namespace lumen::test {
namespace {

struct ShareCase {
    int rate, big, mid;
    float bigMin, midMin;
    float bigRate, midRate;
};

TEST(RescueSceneShares, FollowTheRateAndTheFloors) {
    const ShareCase cases[] = {
        {0, 2, 4, 0.05f, 0.1f, 1.0f, 0.1f},       // rate 0: every spawn big; mid left its floor
        {10, 10, 30, 0.05f, 0.1f, 0.5f, 0.5f},    // 1 - 10/20, min(0.5, 1 - 10/40)
        {30, 10, 10, 0.05f, 0.1f, 0.25f, 0.25f},  // 1 - 30/40
        {1000, 1, 1, 0.05f, 0.1f, 0.05f, 0.1f},   // a high rate sinks to the floors
        {0, 0, 0, 0.05f, 0.1f, 0.05f, 0.1f},      // zero sums count as 0: the floors apply
        {0, 0, 5, 0.2f, 0.1f, 0.2f, 0.8f},        // zero big sum, mid capped by 1 - bigRate
    };
    for (const ShareCase& c : cases) {
        float bigRate = -1, midRate = -1;
        RescueScene::SpawnShares(c.rate, c.big, c.mid, c.bigMin, c.midMin, bigRate, midRate);
        EXPECT_NEAR(bigRate, c.bigRate, 1e-6) << c.rate << "/" << c.big << "/" << c.mid;
        EXPECT_NEAR(midRate, c.midRate, 1e-6) << c.rate << "/" << c.big << "/" << c.mid;
    }
}

class RescueSceneTest : public RunFixture {};

TEST_F(RescueSceneTest, TheGarageRoadShowsTheCarAboveTheStartButtonAndNoDropOff) {
    engine::SceneObject* road = scene().idleRoad.get();
    ASSERT_TRUE(road && road->activeInHierarchy());
    EXPECT_FALSE(road->transform()->Find("dropoff")->sceneObject()->activeSelf());
    // The start button's top and the level bar's foot bound the open road on a 720 x 1280
    // screen (pixels from the bottom edge).
    const engine::Vec3 at =
        engine::Camera::main()->WorldToScreenPoint(road->transform()->Find("car")->position());
    EXPECT_GT(at.y, 1280 - 800);
    EXPECT_LT(at.y, 1280 - 450);
    EXPECT_NEAR(at.x, 360, 1);
}

TEST_F(RescueSceneTest, DrawPicksPoolsByShareAndFallsThroughEmptyOnes) {
    ShapeLevel(1, 3, 2);
    StartRun();
    RescueScene& s = scene();
    ASSERT_FALSE(s.bigObstacles.empty());
    ASSERT_FALSE(s.midObstacles.empty());
    ASSERT_FALSE(s.smallObstacles.empty());
    s.bigRate = 0.3f;
    s.midRate = 0.4f;
    EXPECT_EQ(s.PickObstacle(0.0f)->type, 1);
    EXPECT_EQ(s.PickObstacle(0.2999f)->type, 1);
    EXPECT_EQ(s.PickObstacle(0.3f)->type, 2);  // equal to bigRate: not big
    EXPECT_EQ(s.PickObstacle(0.69f)->type, 2);
    EXPECT_EQ(s.PickObstacle(0.71f)->type, 3);
    EXPECT_EQ(s.PickObstacle(1.0f)->type, 3);

    const auto big = s.bigObstacles;
    s.bigObstacles.clear();
    EXPECT_EQ(s.PickObstacle(0.1f)->type, 2);  // same draw, next pool
    s.midObstacles.clear();
    EXPECT_EQ(s.PickObstacle(0.1f)->type, 3);
    s.bigObstacles = big;
    EXPECT_EQ(s.PickObstacle(0.5f)->type, 3);  // mid share, mid empty: small
}

TEST_F(RescueSceneTest, PoolsTakeOnlyIdsWithARowOfAKnownType) {
    ShapeLevel(1, 3, 2);
    Scene& row = data().scenes.front();
    row.obstacle = {101, 9999, 201, 301, 301};
    data().obstacles.front().type = 1;
    StartRun();
    EXPECT_EQ(scene().bigObstacles.size(), 1u);  // 9999 has no row and is not the last row
    EXPECT_EQ(scene().midObstacles.size(), 1u);
    EXPECT_EQ(scene().smallObstacles.size(), 2u);  // a repeated id counts twice
}

TEST_F(RescueSceneTest, RateZeroMakesEveryLiveSpawnBig) {
    ShapeLevel(1, 3, 2, 3);
    for (LevelUp& up : data().levelUps) up.rate = 0;
    smallLevel(level().smalllevel[0]).big = 3;
    StartRun();
    GoLive();
    game.Step(1);
    int seen = 0;
    for (run::Obstacle* o : scene().GetComponentsInChildren<run::Obstacle>()) {
        ++seen;
        const int lane = o->line;
        EXPECT_EQ(repeat().lines[static_cast<size_t>(lane)] / 100, 1) << "lane " << lane;
    }
    EXPECT_EQ(seen, 3);
}

TEST_F(RescueSceneTest, SpawnsKeepTheCapAndTheGap) {
    ShapeLevel(1, 3, 2, 4);
    StartRun();
    game.Step(3);
    EXPECT_EQ(repeat().obstacleCount, 0);  // nothing during the countdown
    GoLive();
    // Spawn frames: never two within 0.15 s, never above the cap.
    std::vector<int> spawnFrames;
    int last = repeat().obstacleCount;
    for (int f = 0; f < 120; ++f) {
        game.StepFrames(1);
        const int now = repeat().obstacleCount;
        EXPECT_LE(now, 4);
        if (now > last) spawnFrames.push_back(f);
        last = now;
    }
    ASSERT_EQ(spawnFrames.size(), 4u);  // none has crossed yet, so the cap stops the fifth
    for (size_t i = 1; i < spawnFrames.size(); ++i)
        EXPECT_EQ(spawnFrames[i] - spawnFrames[i - 1], 10);  // 10 frames: just over 0.15 s
}

TEST_F(RescueSceneTest, NoObstacleWhenTheSegmentAllowsNone) {
    ShapeLevel(1, 3, 2, 0);
    StartRun();
    GoLive();
    game.Step(3);
    EXPECT_EQ(repeat().obstacleCount, 0);
    EXPECT_TRUE(scene().GetComponentsInChildren<run::Obstacle>().empty());
}

struct LengthCase {
    int segments;
    int wheelAfter;  // 0: never
};

TEST_F(RescueSceneTest, LevelEndsInSuccessAfterItsLastSegmentWithTheWheelOnlyAfterAThirdOfMore) {
    for (const LengthCase c :
         {LengthCase{1, 0}, LengthCase{3, 0}, LengthCase{4, 3}, LengthCase{5, 3}}) {
        ShapeLevel(c.segments, 3, 2);
        StartRun();
        for (int seg = 1; seg <= c.segments; ++seg) {
            GoLive();
            EXPECT_EQ(scene().smallLevelIdx, seg);
            DeliverAll();
            EXPECT_EQ(scene().waitingAtWheel, seg == c.wheelAfter) << c.segments << " seg " << seg;
            if (scene().waitingAtWheel) man().ToNextLevel();
        }
        EXPECT_FALSE(scene().hasInit) << c.segments;
        EXPECT_FALSE(scene().isStart);
        EXPECT_EQ(static_cast<int>(scene().repeatList.size()), c.segments);
        man().GameEndClear(false);
        game.StepFrames(1);
    }
}

TEST_F(RescueSceneTest, FailOffersOneContinueOnlyWithAVideoReady) {
    ShapeLevel(2, 3, 2);
    StartRun();
    GoLive();
    scene().isStart = false;
    scene().Fail();  // no video: ends at once
    EXPECT_FALSE(scene().hasInit);
    EXPECT_FALSE(scene().isRelive);
    man().GameEndClear(false);

    SetVideoReady(true);
    StartRun();
    GoLive();
    scene().isStart = false;
    scene().Fail();
    EXPECT_TRUE(scene().isRelive);
    EXPECT_TRUE(scene().hasInit);  // the offer is open; the run is not over
    scene().Fail();                // the offer declined: the second failure ends it
    EXPECT_FALSE(scene().hasInit);
}

TEST_F(RescueSceneTest, ContinueRebuildsTheSameSegmentFreshAndKeepsClearedOnes) {
    ShapeLevel(2, 5, 2, 3);
    StartRun();
    GoLive();
    DeliverAll();
    GoLive();
    game.Step(1);
    ASSERT_GT(repeat().obstacleCount, 0);
    engine::Ref<RescueRepeat> failed = scene().curRepeat;
    scene().homeNPC = 2;
    scene().topNPC = 1;
    scene().isStart = false;
    SetVideoReady(true);
    scene().Fail();
    ASSERT_TRUE(scene().isRelive);

    scene().RestartGame();
    game.StepFrames(1);
    EXPECT_EQ(failed.get(), nullptr);
    EXPECT_EQ(scene().smallLevelIdx, 2);
    EXPECT_EQ(scene().topNPC, 5);
    EXPECT_EQ(scene().homeNPC, 0);
    EXPECT_EQ(repeat().TopCount(), 5);
    EXPECT_EQ(repeat().obstacleCount, 0);
    EXPECT_EQ(scene().repeatList.size(), 2u);  // the destroyed copy left the list
    for (auto& copy : scene().repeatList) EXPECT_NE(copy.get(), nullptr);
    EXPECT_NEAR(repeat().transform()->localPosition().y, -scene().smallHeight, 1e-4);

    // The same countdown as any later segment, and the offer is used up.
    const float start = engine::Time::time();
    GoLive();
    EXPECT_NEAR(engine::Time::time() - start, 5.0f, 1.5f / 60);
    scene().isStart = false;
    scene().Fail();
    EXPECT_FALSE(scene().hasInit);
}

}  // namespace
}  // namespace lumen::test

// The car: shuttling, loads, reversing, crashes and gems.
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "run/game_panel.h"

#include <string>
#include <vector>

#include "platform/world/animation.h"
#include "platform/world/text_label.h"
#include "rescue_fixture.h"
#include "run/obstacle.h"
#include "run/score_pop.h"

namespace lumen::test {
namespace {

class RescueCarTest : public RunFixture {
  protected:
    void SetCapacity(int capacity) {
        for (LevelUp& up : data().levelUps) up.capacity = capacity;
    }
    float CarY() { return car().transform()->localPosition().y; }
    // A screen release away from every button (the middle of the road).
    void ReleaseOnRoad() { game.Tap(360, 640); }
    // Puts a fresh obstacle of `itemid` right on the car, frozen in place.
    run::Obstacle* ObstacleOnCar(const char* itemid) {
        Obstacle row = data().obstacles.front();
        row.itemid = itemid;
        row.speed = 0;
        engine::SceneObject* copy = repeat().CreateObstacle(row, -1);
        auto* o = copy->GetComponent<run::Obstacle>();
        copy->transform()->SetLocalPosition({0, CarY() - 0.1f, 0});
        o->moveObject->transform()->SetLocalPosition({0, 0, 0});
        return o;
    }
};

TEST_F(RescueCarTest, CarriesTenPassengersInLoadsOfItsCapacity) {
    ShapeLevel(2, 10, 3);
    SetCapacity(4);
    StartRun();
    GoLive();
    std::vector<int> loads, delivered;
    bool wasFull = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (scene().smallLevelIdx != 1) return true;
            if (car().isFull && !wasFull) loads.push_back(car().catchNPC);
            if (!car().isFull && wasFull) delivered.push_back(scene().homeNPC);
            wasFull = car().isFull;
            return false;
        },
        60));
    EXPECT_EQ(loads, (std::vector<int>{4, 4, 2}));
    EXPECT_EQ(delivered, (std::vector<int>{4, 8}));  // the third drop-off clears the segment
    EXPECT_EQ(scene().smallLevelIdx, 2);
    EXPECT_EQ(scene().homeNPC, 0);  // the next segment starts counting again
}

TEST_F(RescueCarTest, PopsTheLoadOverTheCarAtPickUpAndDropOffThenClearsThem) {
    ShapeLevel(2, 10, 3);
    SetCapacity(4);
    StartRun();
    GoLive();
    std::vector<std::string> pops;
    std::vector<float> popY;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Older pops may still be rising: each is counted once, then marked.
            for (ScorePop* pop : engine::FindObjectsOfType<ScorePop>()) {
                if (pop->sceneObject()->name == "counted") continue;
                pop->sceneObject()->name = "counted";
                pops.push_back(pop->text->text);
                popY.push_back(pop->start.y);
            }
            return scene().smallLevelIdx != 1;
        },
        60));
    // Boarded 4, 4, 2 and delivered the same loads, one pop for each stop.
    EXPECT_EQ(pops, (std::vector<std::string>{"+4", "+4", "+4", "+4", "+2", "+2"}));
    for (size_t i = 0; i < popY.size(); ++i)
        EXPECT_EQ(popY[i] > 0, i % 2 == 0) << "pick-ups are up the road, drop-offs down it";
    game.Step(ScorePop::kLife + 0.1f);
    EXPECT_TRUE(engine::FindObjectsOfType<ScorePop>().empty());
}

TEST_F(RescueCarTest, ShuttlesBetweenTheLinesAtItsSpeedAndOvershootsByOneStepAtMost) {
    ShapeLevel(1, 10, 3);
    StartRun();
    GoLive();
    const float step = scene().reCar->velocity / 60.0f;
    float lowest = 0, highest = 0;
    for (int f = 0; f < 60 * 8; ++f) {
        const float before = CarY();
        game.StepFrames(1);
        const float after = CarY();
        EXPECT_NEAR(std::fabs(after - before), step, 1e-3);
        lowest = std::min(lowest, after);
        highest = std::max(highest, after);
    }
    EXPECT_GT(highest, RescueCar::CarTop);
    EXPECT_LE(highest, RescueCar::CarTop + step + 1e-4);
    EXPECT_LE(lowest, -4.2f);
    EXPECT_GE(lowest, RescueCar::CarBottom - step - 1e-4);
}

TEST_F(RescueCarTest, ReleaseDuringCountdownTakesEffectWhenLive) {
    ShapeLevel(1, 3, 2);
    StartRun();
    game.Step(1);
    const float start = CarY();
    ReleaseOnRoad();
    EXPECT_FALSE(car().b2t);
    EXPECT_FLOAT_EQ(CarY(), start);  // no movement before the run is live
    GoLive();
    game.StepFrames(1);
    // It stood at the drop-off: one step down, past the line, and it turns up again empty.
    EXPECT_TRUE(car().b2t);
    EXPECT_EQ(scene().homeNPC, 0);
    game.Step(0.5f);
    EXPECT_GT(CarY(), start);

    // A release while loaded on the way down sends it back up; passing the top takes nobody.
    ASSERT_TRUE(StepUntil([this] { return car().isFull && CarY() < 0; }, 10));
    const int waiting = scene().topNPC;
    ReleaseOnRoad();
    EXPECT_TRUE(car().b2t);
    ASSERT_TRUE(StepUntil([this] { return !car().b2t; }, 10));
    EXPECT_EQ(scene().topNPC, waiting);
    EXPECT_TRUE(car().isFull);
}

TEST_F(RescueCarTest, TurnsInTheFrameTheReleaseIsRead) {
    ShapeLevel(1, 3, 2);
    StartRun();
    GoLive();
    ASSERT_TRUE(StepUntil([this] { return car().b2t && CarY() > -2; }, 10));
    game.Press(360, 640);
    const float before = CarY();
    game.Release();  // the frame the release is read
    EXPECT_FALSE(car().b2t);
    EXPECT_LT(CarY(), before) << "the car went on up for a frame";

    // A tap within one frame turns it in that frame too.
    const float up = CarY();
    game.harness().backend().PushPointerDown(360, 640);
    game.harness().backend().PushPointerUp(360, 640);
    game.StepFrames(1);
    EXPECT_TRUE(car().b2t);
    EXPECT_GT(CarY(), up);
}

TEST_F(RescueCarTest, OnlyTheFirstObstacleContactCountsAndShowsTheHitPart) {
    ShapeLevel(1, 3, 2);
    StartRun();
    GoLive();
    car().IsActive = false;  // hold it still under the obstacles
    run::Obstacle* hit = ObstacleOnCar("ducks");
    run::Obstacle* other = ObstacleOnCar("bus");
    game.StepFrames(3);
    EXPECT_FALSE(scene().isStart);
    // The crash is said at once (the HUD itself is not shown in this garage-less run).
    EXPECT_TRUE(UIManager::Instance()->gamePanel->failBanner->activeSelf());
    EXPECT_EQ(UIManager::Instance()->gamePanel->failBannerText->text,
              data().GetLanByKey("lan.crashed"));
    // Both began to touch in the same step: one hit counts, its part plays "die", every
    // other part of either obstacle has stopped running.
    int dying = 0, running = 0;
    for (run::Obstacle* o : {hit, other}) {
        for (auto& a : o->allAnimations) {
            dying += a->IsPlaying("die") ? 1 : 0;
            running += a->IsPlaying("run") ? 1 : 0;
        }
    }
    EXPECT_EQ(dying, 1);
    EXPECT_EQ(running, 0);
    // Parts still waiting to set off when the hit came stay still.
    game.Step(1.5f);
    for (run::Obstacle* o : {hit, other})
        for (auto& a : o->allAnimations) EXPECT_FALSE(a->IsPlaying("run"));
    EXPECT_FALSE(game.log().Contains("part"));  // no debug line per contact

    // The decision comes two seconds after the hit, once.
    game.Step(0.4f);
    EXPECT_TRUE(scene().hasInit);
    game.Step(0.2f);
    EXPECT_FALSE(scene().hasInit);
    game.Step(3);
    EXPECT_FALSE(scene().hasInit);
}

TEST_F(RescueCarTest, GemIsCollectedOnContactButNotDuringACrash) {
    ShapeLevel(5, 3, 2);
    StartRun();
    for (int seg = 1; seg <= 4; ++seg) {
        GoLive();
        DeliverAll();
        if (scene().waitingAtWheel) man().ToNextLevel();
    }
    GoLive();
    ASSERT_TRUE(StepUntil([this] { return !repeat().gems.empty(); }, 2));
    // Move the gem just ahead of the car.
    engine::Ref<engine::SceneObject> gem = repeat().gems.front();
    gem->transform()->SetLocalPosition({0, CarY() + 0.5f, 0});
    ASSERT_TRUE(StepUntil([&] { return !gem.get(); }, 2));

    // During a crash nothing is collected.
    ASSERT_TRUE(StepUntil([this] { return !repeat().gems.empty(); }, 2));
    engine::Ref<engine::SceneObject> second = repeat().gems.back();
    scene().isStart = false;
    second->transform()->SetLocalPosition({0, CarY(), 0});
    game.Step(0.5f);
    EXPECT_NE(second.get(), nullptr);
    EXPECT_EQ(second->transform()->localScale().x, 1.0f);
}

TEST_F(RescueCarTest, ClearedSegmentHidesItsCar) {
    ShapeLevel(2, 3, 2);
    StartRun();
    GoLive();
    engine::Ref<RescueCar> first = repeat().car;
    DeliverAll();
    EXPECT_FALSE(first->sceneObject()->activeSelf());
    EXPECT_FALSE(first->IsActive);
}

}  // namespace
}  // namespace lumen::test

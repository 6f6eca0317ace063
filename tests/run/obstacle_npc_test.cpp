// Obstacles crossing, patrolling and being hit; passenger figures walking and hopping.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/core.h"
#include "platform/world/animation.h"
#include "platform/world/text_label.h"
#include "rescue_fixture.h"
#include "run/npc.h"
#include "run/obstacle.h"

namespace lumen::test {
namespace {

// Drives obstacles and passenger figures frame by frame in a running game and checks where they
// stand, which way they face and which clips play. The obstacle tests start a live run with the
// car switched off, place one or more obstacles by hand and step time. An obstacle reports its
// lane through the callback given to Init, and the tests collect those reports in a vector. The
// figure test needs no run: it overwrites the walk's state between frames to force a turn and a
// hop.
class ObstacleTest : public RunFixture {
  protected:
    // A live run with no spawns of its own, and one obstacle placed by hand.
    run::Obstacle* Place(const char* itemid, float speed, std::vector<int>* ended) {
        Obstacle row = data().obstacles.front();
        row.itemid = itemid;
        engine::SceneObject* copy = engine::Resources::InstantiateFrom(
            std::string("Obstacle/") + itemid, repeat().obstacleRoot->transform());
        auto* o = copy->GetComponent<run::Obstacle>();
        // The callback keeps the bare pointer, so the vector must outlive every step in which the
        // obstacle can still report. The 7 is the lane number expected back.
        o->Init(
            speed, [ended](int line) { ended->push_back(line); }, 7, &scene());
        return o;
    }
    void Live() {
        ShapeLevel(1, 3, 2, 0);
        StartRun();
        GoLive();
        car().IsActive = false;
        car().sceneObject()->SetActive(false);  // out of the way of the traffic
    }
    float X(run::Obstacle* o) { return o->moveObject->transform()->localPosition().x; }
    float Yaw(run::Obstacle* o) { return o->moveObject->transform()->localEulerAngles().y; }
};

TEST_F(ObstacleTest, CrossesFromEdgeToEdgeFacingItsWayThenFreesItsLaneAndGoes) {
    Live();
    std::vector<int> ended;
    run::Obstacle* o = Place("taxi", 5, &ended);
    // The Ref reads null once the object is destroyed, which the last check relies on; the raw
    // pointer o must not be used by then.
    engine::Ref<engine::SceneObject> object = o->sceneObject();
    // Either direction is accepted, so the expected start edge and yaw follow from the one Init
    // chose.
    const bool leftward = o->moveDir == MOVE_DIR::RIGHT2LEFT;
    EXPECT_FLOAT_EQ(X(o), leftward ? 5.0f : -5.0f);
    EXPECT_NEAR(Yaw(o), leftward ? 0.0f : 180.0f, 1e-3);
    game.Step(1);
    EXPECT_NEAR(std::fabs(X(o)), 0.0f, 0.2f);  // 5 units a second
    // Frozen while the run is not live.
    scene().isStart = false;
    const float x = X(o);
    game.Step(1);
    EXPECT_FLOAT_EQ(X(o), x);
    scene().isStart = true;
    // About 5 units remain from the middle to the edge; 1.2 s at 5 units a second covers 6, enough
    // to finish.
    game.Step(1.2f);
    EXPECT_EQ(ended, (std::vector<int>{7}));
    EXPECT_EQ(object.get(), nullptr);
}

TEST_F(ObstacleTest, StandingObstacleNeverEndsAndPatrollingOneTurnsAtTheEdges) {
    Live();
    std::vector<int> ended;
    engine::Ref<run::Obstacle> still = Place("van", 0, &ended);
    run::Obstacle* police = Place("police", 6, &ended);
    ASSERT_TRUE(police->isSpecial);
    const MOVE_DIR first = police->moveDir;
    game.Step(2);
    // Edge to edge is 10 units, about 1.67 s at 6 units a second. Two seconds therefore hold one
    // turn; a second turn would restore the first direction and hide both.
    EXPECT_NE(police->moveDir, first);
    EXPECT_NEAR(Yaw(police), police->moveDir == MOVE_DIR::LEFT2RIGHT ? 180.0f : 0.0f, 1e-3);
    // The turn comes after the step that crosses the edge, so one frame's travel, 6 / 60 = 0.1, is
    // allowed beyond 5.
    EXPECT_LE(std::fabs(X(police)), 5.0f + 6.0f / 60 + 1e-4);
    game.Step(10);
    EXPECT_TRUE(ended.empty());
    EXPECT_NE(still.get(), nullptr);
}

TEST_F(ObstacleTest, PartsSetOffOneAfterAnotherWithinHalfASecondEach) {
    Live();
    std::vector<int> ended;
    run::Obstacle* ducks = Place("ducks", 0, &ended);
    ASSERT_EQ(ducks->allAnimations.size(), 4u);
    game.Step(2.05f);  // four waits of at most 0.5 s
    for (auto& a : ducks->allAnimations) EXPECT_TRUE(a->IsPlaying("run"));
}

TEST_F(ObstacleTest, HitWithAForeignAnimationStopsEveryPart) {
    Live();
    std::vector<int> ended;
    run::Obstacle* cyclists = Place("cyclists", 0, &ended);
    // Lets the parts leave their staggered waits first, so no late start replaces the clips
    // checked below.
    game.Step(2);
    engine::SceneObject* stray = engine::CreateObject("stray");
    auto* foreign = stray->AddComponent<engine::Animation>();
    // An animation that is not one of the obstacle's own matches no part, so none plays "die" and
    // all get "stop". With one of its own, that part alone dies.
    cyclists->PlayDieAnim(foreign);
    for (auto& a : cyclists->allAnimations) {
        EXPECT_FALSE(a->IsPlaying("die"));
        EXPECT_TRUE(a->IsPlaying("stop"));
    }
    cyclists->PlayDieAnim(cyclists->allAnimations[1].get());
    EXPECT_TRUE(cyclists->allAnimations[1]->IsPlaying("die"));
    EXPECT_TRUE(cyclists->allAnimations[0]->IsPlaying("stop"));
    cyclists->StopAllAnim();
    for (auto& a : cyclists->allAnimations) EXPECT_FALSE(a->isPlaying());
}

TEST_F(ObstacleTest, ObstacleWithoutAnimationsStillCrosses) {
    Live();
    engine::SceneObject* root = engine::CreateObject("plain", repeat().obstacleRoot->transform());
    auto* o = root->AddComponent<run::Obstacle>();
    o->moveObject = engine::CreateObject("move", root->transform());
    std::vector<int> ended;
    o->Init(
        10, [&ended](int line) { ended.push_back(line); }, 3, &scene());
    EXPECT_TRUE(o->allAnimations.empty());
    // Ten units at 10 a second take 1 s; the rest is slack for whole frames.
    game.Step(1.1f);
    EXPECT_EQ(ended, (std::vector<int>{3}));
}

class NpcTest : public RunFixture {};

TEST_F(NpcTest, WalksTurnsOneStepPastItsHalfWidthThenHopsAndWalksAgain) {
    engine::SceneObject* figure = engine::Resources::InstantiateFrom("NPC/2");
    auto* npc = figure->GetComponent<NPC>();
    npc->npcCount = 4;
    npc->ShowCount();
    EXPECT_EQ(npc->text->text, "4");
    game.StepFrames(1);  // started: a first walk of 1 to 4 s
    EXPECT_GE(npc->runTime, 0.9f);
    EXPECT_LE(npc->runTime, 4.0f);
    // Set only after the first frame, because starting picks a walk time of its own. 100 s keeps
    // the walk from ending before the turn.
    npc->runTime = 100;
    npc->moveX = 0.3f;
    npc->isLeft = false;
    figure->transform()->SetLocalPosition({0.25f, 0, 0});
    float furthest = 0;
    // From 0.25 with steps of 2 / 60, the figure reaches about 0.283, then 0.317, which is past
    // 0.3 and turns it. The 60 frames only bound the loop if it never turns.
    for (int f = 0; f < 60 && !npc->isLeft; ++f) {
        game.StepFrames(1);
        furthest = std::max(furthest, figure->transform()->localPosition().x);
    }
    EXPECT_TRUE(npc->isLeft);
    EXPECT_GT(furthest, 0.3f);
    EXPECT_LE(furthest, 0.3f + 2.0f / 60 + 1e-4);  // past the edge by up to one step
    EXPECT_NEAR(figure->transform()->localEulerAngles().y, 0.0f, 1e-3);
    // The label reads the right way whichever way the figure faces.
    npc->isLeft = true;
    figure->transform()->SetLocalEulerAngles({0, 180, 0});
    game.StepFrames(1);
    EXPECT_NEAR(npc->text->transform()->right().x, 1.0f, 1e-4);

    // End of the walk: the next frame starts a 0.7 s hop, then a new walk.
    npc->runTime = 0.001f;
    // 0.001 s is less than one frame, so this frame ends the walk and the following one begins the
    // hop.
    game.StepFrames(1);
    EXPECT_FALSE(npc->isRun);
    game.StepFrames(1);
    EXPECT_TRUE(npc->isJump);
    EXPECT_TRUE(figure->GetComponent<engine::Animation>()->IsPlaying("npc1"));
    const float x = figure->transform()->localPosition().x;
    game.Step(0.6f);
    EXPECT_TRUE(npc->isJump);
    EXPECT_FLOAT_EQ(figure->transform()->localPosition().x, x);  // no walking while hopping
    // Brings the hop to at least 0.75 s, past its 0.7 s. The new walk may already have lost a few
    // frames, hence 0.9 rather than 1 below.
    game.Step(0.15f);
    EXPECT_TRUE(npc->isRun);
    EXPECT_GE(npc->runTime, 0.9f);
}

}  // namespace
}  // namespace lumen::test

/*
 * Sends flows of gems from a start to a target and checks how many fly, what share of the total
 * each carries, when they arrive and what becomes of them. The handler takes gems from the pooler,
 * puts them under itself with staggered start delays, and has the reach callbacks called with a
 * gem's share on arrival; the gem then shrinks and returns to the pool. The fixture collects those
 * shares in `reached`, and the tests compare them after stepping a known number of frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "support/engine_harness.h"
#include "toolkit/gem.h"
#include "toolkit/gem_flow_handler.h"
#include "toolkit/object_pooler.h"

namespace lumen {
namespace {

using engine::Vec2;

// A full-screen handler on the canvas and a pool of `poolSize` gems that may not grow.
class GemFlowTest : public ::testing::Test {
  protected:
    explicit GemFlowTest(int poolSize = 12) {
        engine::SceneObject* pool = engine::CreateObject("ObjectPooler");
        pooler = pool->AddComponent<ObjectPooler>();
        pooler->ItemsToPool = {ObjectPoolItem::Of<Gem>(Gem::Template(), poolSize)};
        canvasObject = engine::CreateUIObject("Canvas");
        canvasObject->AddComponent<engine::CanvasScaler>();
        canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 4;
        engine::SceneObject* flow = engine::CreateUIObject("GemFlow", canvasObject->transform());
        flow->rectTransform()->Stretch();
        handler = flow->AddComponent<GemFlowHandler>();
        // Added before any flow is spawned, because a gem reports only to the callbacks that were
        // present at its spawn.
        handler->AddOnRubyReach([this](double v) { reached.push_back(v); });
        h.StepFrames(1);  // the pool fills at its first frame
    }

    // The result is in child order, and the tests that index it rely on that being spawn order. A
    // gem back in the pool has left the handler and drops out.
    std::vector<Gem*> FlyingGems() const {
        std::vector<Gem*> out;
        for (engine::Transform* t : handler->transform()->children())
            if (Gem* gem = t->sceneObject()->GetComponent<Gem>())
                if (gem->isActive) out.push_back(gem);
        return out;
    }
    // Flow starts and targets are given in the handler's local space, so gem positions are
    // compared there too.
    static Vec2 LocalXY(const Gem* gem) {
        const engine::Vec3 p = gem->transform()->localPosition();
        return {p.x, p.y};
    }
    double Reached() const { return std::accumulate(reached.begin(), reached.end(), 0.0); }

    engine::EngineHarness h;
    ObjectPooler* pooler = nullptr;
    engine::SceneObject* canvasObject = nullptr;
    GemFlowHandler* handler = nullptr;
    std::vector<double> reached;
};

TEST_F(GemFlowTest, GemCountFollowsTheRateAndItsCap) {
    struct Case {
        double total, perGem;
        std::uint32_t cap, gems;
    };
    // The count is the total divided by the rate, rounded down, then held between 1 and the cap:
    // 250 at 100 gives 2, 50 at 100 gives 1, and 5000 at 100 is cut from 50 to 12. A rate of 0
    // cannot be divided by and gives the cap.
    const Case cases[] = {{1000, 100, 50, 10}, {50, 100, 50, 1},  {5000, 100, 12, 12},
                          {0, 100, 5, 1},      {250, 100, 50, 2}, {100, 0, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " at " << c.perGem << " cap " << c.cap);
        reached.clear();
        handler->SpawnRubyFlowDistorted(c.total, c.perGem, c.cap, Vec2{0, 0}, Vec2{0, 0});
        EXPECT_EQ(FlyingGems().size(), c.gems);
        // The starts are spread over 0.5 s by default and shrinking takes 0.2 s, so the pool is
        // full again for the next case.
        h.Step(1.2f);  // all arrived and back in the pool
        EXPECT_EQ(reached.size(), c.gems);
        EXPECT_TRUE(FlyingGems().empty());
    }
}

TEST_F(GemFlowTest, SharesAddUpWithTheRemainderOnTheFirstGems) {
    struct Case {
        double total;
        std::uint32_t gems;
        std::vector<double> shares;
    };
    // Each gem gets the whole part of the average, and the left-over units go one each to the
    // first gems: 10 over 3 is 3 each with 1 left, so 4, 3, 3. A fraction of a unit also lands on
    // the first gem, as 10.5 over 3 shows with 3 + 1 + 0.5.
    const Case cases[] = {{10, 3, {4, 3, 3}},
                          {5, 8, {1, 1, 1, 1, 1, 0, 0, 0}},
                          {12, 4, {3, 3, 3, 3}},
                          {7, 1, {7}},
                          {10.5, 3, {4.5, 3, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " over " << c.gems);
        reached.clear();
        // Gems spawned on their target arrive in spawn order as their delays end.
        handler->SpawnRubyFlowDistorted(c.total, c.gems, Vec2{10, 10}, Vec2{11, 11});
        h.Step(1);
        EXPECT_EQ(reached, c.shares);
        EXPECT_DOUBLE_EQ(Reached(), c.total);
    }
}

TEST_F(GemFlowTest, DistortedGemsStartOneAfterAnotherOverTime) {
    // Time is divided by the number of gems, so the delays run from 0 to 0.45 s in steps of 0.5 /
    // 10.
    handler->Time = 0.5f;
    handler->SpawnRubyFlowDistorted(10, 10u, Vec2{0, 0}, Vec2{0, 0});
    const std::vector<Gem*> gems = FlyingGems();
    ASSERT_EQ(gems.size(), 10u);
    for (size_t i = 0; i < gems.size(); ++i) {
        EXPECT_NEAR(gems[i]->DistortedMovementSettings->Delay, 0.05f * i, 1e-5f) << i;
        EXPECT_EQ(gems[i]->transform()->localScale().x, 0) << "waiting gems are hidden";
        EXPECT_EQ(gems[i]->transform()->parent(), handler->transform());
    }
    // Each gem arrives in the frame its delay ends: 3 frames (0.05 s) apart.
    h.StepFrames(1);
    EXPECT_EQ(reached.size(), 1u);
    h.StepFrames(3);
    EXPECT_EQ(reached.size(), 2u);
    // This is 25 frames, which with the 4 before makes about 0.48 s, just past the last delay of
    // 0.45 s.
    h.Step(0.41f);
    EXPECT_EQ(reached.size(), 10u);
}

TEST_F(GemFlowTest, DistortedGemHomesInAndArrivesWithinThreeUnits) {
    const Vec2 target{200, -300};
    // Far off the canvas, so the distance check fails if the callback never runs.
    Vec2 atArrival{1e9f, 1e9f};
    handler->OnRubyReach.clear();
    // The position is read inside the callback, while the gem is still under the handler.
    handler->AddOnRubyReach([&](double) { atArrival = LocalXY(FlyingGems().front()); });
    handler->SpawnRubyFlowDistorted(5, 1u, Vec2{-100, 250}, target);
    Gem* gem = FlyingGems().front();
    EXPECT_EQ(gem->transform()->localScale().x, 0);
    h.StepFrames(2);
    EXPECT_GT(gem->transform()->localScale().x, 0);  // popping in
    h.Step(3);
    EXPECT_LE(Vec2::Distance(atArrival, target), 3);
    // Shrunk over 0.2 s, then back under the pool, switched off and at full scale.
    EXPECT_FALSE(gem->sceneObject()->activeSelf());
    EXPECT_EQ(gem->transform()->parent(), pooler->transform());
    EXPECT_EQ(gem->transform()->localScale(), engine::Vec3::one());
    // A pooled gem holds no callback, so its next use cannot report to this flow.
    EXPECT_FALSE(gem->OnRubyReach);
}

TEST_F(GemFlowTest, AFastGemLandsOnItsTargetInsteadOfOvershooting) {
    // One frame covers about 1667 units against a distance of 500, so an uncapped step would carry
    // the gem far beyond the target.
    handler->Speed = 100000;  // a step of far more than the distance
    handler->DistortionMagnitude = 0;
    handler->SpawnRubyFlowDistorted(1, 1u, Vec2{0, 0}, Vec2{0, 500});
    h.Step(0.5f);
    EXPECT_EQ(reached.size(), 1u);
}

TEST_F(GemFlowTest, BendFadesOverItsTimeUnlessThatIsAtMostATenth) {
    struct Case {
        float fade, at, magnitude;
    };
    // A fade time of 0.1 or less leaves the bend at its full 0.5. With a fade of 0.5 s, half is
    // left after 0.25 s and nothing after 0.6 s.
    const Case cases[] = {
        {0.1f, 0.3f, 0.5f}, {0.05f, 0.3f, 0.5f}, {0.5f, 0.25f, 0.25f}, {0.5f, 0.6f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fade " << c.fade << " at " << c.at);
        handler->Speed = 60;  // slow: still flying when we look
        handler->DistortionMagnitude = 0.5f;
        handler->DistortionFadeTime = c.fade;
        handler->SpawnRubyFlowDistorted(1, 1u, Vec2{0, 0}, Vec2{0, 1000});
        Gem* gem = FlyingGems().back();
        const auto settings = gem->DistortedMovementSettings;
        h.StepFrames(1);  // the delay ends; the fade starts
        h.Step(c.at);
        // One frame of the 0.5 s fade changes the bend by about 0.017, so the tolerance allows for
        // being a frame out.
        EXPECT_NEAR(settings->DistortionMagnitude, c.magnitude, 0.02f);
        EXPECT_TRUE(gem->isActive);
        // At 60 units a second the gem would fly for more than 16 s, so it is put away by hand.
        gem->Deactivate();
    }
}

TEST_F(GemFlowTest, CallbacksAddedLaterMissGemsAlreadyFlying) {
    std::vector<double> late;
    handler->SpawnRubyFlowDistorted(6, 2u, Vec2{0, 0}, Vec2{0, 0});
    handler->AddOnRubyReach([&](double v) { late.push_back(v); });
    h.Step(1);
    EXPECT_EQ(reached, (std::vector<double>{3, 3}));
    EXPECT_TRUE(late.empty());
    handler->SpawnRubyFlowDistorted(4, 1u, Vec2{0, 0}, Vec2{0, 0});
    h.Step(1);
    EXPECT_EQ(late, std::vector<double>{4});
    EXPECT_EQ(reached.size(), 3u);  // the first callback still runs, in the order added
}

TEST_F(GemFlowTest, TwoStepGemSpringsOutThenFliesToTheTarget) {
    handler->SpreadTime = 0.5f;
    handler->MoveTime = 1;
    handler->SpreadMinSpeed = 40;
    handler->SpreadMaxSpeed = 60;
    const Vec2 start{100, 100}, target{-200, 300};
    handler->SpawnRubyFlowTwoStep(9, 3u, start, target);
    const std::vector<Gem*> gems = FlyingGems();
    ASSERT_EQ(gems.size(), 3u);
    // The delay step is the spread time over the gem count, so the three gems start at 0, 0.167
    // and 0.333 s and arrive 1.5 s after that.
    EXPECT_NEAR(gems[2]->TwoStepMovementSettings->Delay, 2 * 0.5f / 3, 1e-5f);
    h.Step(0.25f);  // the first gem is halfway out
    EXPECT_GT(gems[0]->transform()->localScale().x, 0);
    h.Step(0.25f);
    const float out = Vec2::Distance(LocalXY(gems[0]), start);
    const auto& spread = *gems[0]->TwoStepMovementSettings;
    // A gem whose random direction is almost zero goes nowhere, so it has no distance to check.
    // For the others the two speed settings bound the distance covered in the whole spread step,
    // not units per second.
    if (spread.SpreadDirection.magnitude() > 1e-3f) {
        EXPECT_GE(out, 40 - 0.5f);
        EXPECT_LE(out, 60 + 0.5f);
    }
    EXPECT_TRUE(reached.empty());
    h.Step(1.05f);  // 0.5 s out + 1 s flight: the first gem is there
    // At 1.55 s the second gem is still on its way, due at about 1.67 s, and the third at about
    // 1.83 s.
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_LE(Vec2::Distance(LocalXY(gems[0]), target), 0.01f);
    h.Step(0.6f);
    EXPECT_EQ(reached, (std::vector<double>{3, 3, 3}));
    h.Step(0.25f);
    EXPECT_TRUE(FlyingGems().empty());
}

TEST_F(GemFlowTest, NoGemsWarnsOnlyForTheTwoStepFlow) {
    // The silent flow has to run first, since the warning from the other one would already be in
    // the captured log.
    handler->SpawnRubyFlowDistorted(10, 0u, Vec2{0, 0}, Vec2{0, 0});
    EXPECT_FALSE(h.log().Contains("DIVISION BY ZEROOOO"));
    handler->SpawnRubyFlowTwoStep(10, 0u, Vec2{0, 0}, Vec2{0, 0});
    EXPECT_TRUE(h.log().Contains("DIVISION BY ZEROOOO"));
    EXPECT_TRUE(FlyingGems().empty());
}

TEST_F(GemFlowTest, PositionsOfTransformsAreTakenFromTheScreen) {
    // A UI object's world position is its screen position: the screen's top-right quarter
    // point lies a quarter of the handler's size right of and above its centre.
    engine::SceneObject* marker = engine::CreateUIObject("marker", canvasObject->transform());
    marker->transform()->SetPosition({540, 960, 0});
    // The centre of the 720 x 1280 screen is (360, 640), which is taken off (540, 960).
    EXPECT_EQ(handler->TransformToScreenPosition(marker->transform()), Vec2(180, 320));
    // A rate is a fraction of the handler's full size from its centre: 0.5 * 720 = 360 and -0.5 *
    // 1280 = -640.
    EXPECT_EQ(handler->RateToPosition({0.5f, -0.5f}), Vec2(360, -640));

    engine::SceneObject* cam = engine::CreateObject("cam");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;  // 100 pixels a unit
    handler->SetReferenceCamera(camera);
    engine::SceneObject* world = engine::CreateObject("world");
    world->transform()->SetPosition({1, -2, 0});
    // The camera looks at the origin, so the point (1, -2) appears 100 pixels right of the centre
    // and 200 below it.
    const Vec2 p = handler->TransformToScreenPosition(world->transform());
    EXPECT_NEAR(p.x, 100, 1e-3f);
    EXPECT_NEAR(p.y, -200, 1e-3f);

    // 2 at a rate of 100 is less than one gem, so the minimum of one flies.
    handler->SpawnRubyFlowTwoStep(2, 100, 5, marker->transform(), world->transform());
    ASSERT_EQ(FlyingGems().size(), 1u);
    EXPECT_EQ(FlyingGems().front()->MoveTarget, p);
}

class SmallPoolGemFlowTest : public GemFlowTest {
  protected:
    SmallPoolGemFlowTest() : GemFlowTest(3) {}
};

TEST_F(SmallPoolGemFlowTest, AnEmptyPoolShortensTheFlow) {
    handler->SpawnRubyFlowDistorted(10, 5u, Vec2{0, 0}, Vec2{0, 0});
    const std::vector<Gem*> gems = FlyingGems();
    ASSERT_EQ(gems.size(), 3u);
    EXPECT_TRUE(h.log().Contains("Component: Gem"));
    // The skipped gems move the start delay on no further.
    EXPECT_NEAR(gems[2]->DistortedMovementSettings->Delay, 2 * 0.5f / 5, 1e-5f);
    h.Step(1);
    EXPECT_EQ(reached, (std::vector<double>{2, 2, 2}));  // the last two shares are lost
}

}  // namespace
}  // namespace lumen

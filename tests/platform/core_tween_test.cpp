// Tweens: timing, names, takeover, pausing, loops, delays and callbacks.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/core.h"

namespace {

using namespace engine;

// Builds arguments whose progress is proportional to time, so a test can work out the value at any
// moment. Left empty, the name makes an unnamed tween.
TweenArgs Linear(float time, std::string name = {}) {
    TweenArgs a;
    a.time = time;
    a.ease = engine::EaseCurve::Linear;
    a.name = std::move(name);
    return a;
}

struct CoreTween : ::testing::Test {
    // Members initialise in declaration order: the engine must exist before CreateObject runs, and
    // obj must be set before t reads it.
    Engine engine;
    SceneObject* obj = CreateObject("panel");
    Transform* t = obj->transform();
    // 0.05 s frames add up exactly enough for the checks below.
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient just below 5 for 0.25 s
        // still gives 5 frames and not 4.
        int frames = static_cast<int>(s / 0.05f + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Tick(0.05f);
    }
};

TEST_F(CoreTween, ScaleRunsForItsTimeAndCompletesOnce) {
    int completed = 0;
    TweenArgs a = Linear(1);
    a.onComplete = [&] { ++completed; };
    t->SetLocalScale({0, 0, 0});
    Tween::ScaleTo(obj, {1, 1, 1}, a);
    EXPECT_EQ(Tween::Count(obj), 1);
    Seconds(0.5f);
    EXPECT_NEAR(t->localScale().x, 0.5f, 1e-4f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(t->localScale().y, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::Count(obj), 0);
    // Runs on past the end to show that a finished tween doesn't call back again.
    Seconds(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(CoreTween, NamedScaleTweensStopEachOther) {
    // The panel pattern: showing stops "scaleOut", hiding stops "scaleIn".
    int inDone = 0, outDone = 0;
    TweenArgs in = Linear(1, "scaleIn");
    in.onComplete = [&] { ++inDone; };
    TweenArgs out = Linear(1, "scaleOut");
    out.onComplete = [&] { ++outDone; };

    // Nothing of that name is running yet; stopping it is harmless, so callers needn't check
    // first.
    Tween::Stop(obj, "scaleOut");
    Tween::ScaleTo(obj, {1, 1, 1}, in);
    Seconds(0.25f);
    // Stopping is not completing: onComplete stays uncalled, which is why inDone is still 0 at the
    // end.
    Tween::Stop(obj, "scaleIn");
    Tween::ScaleTo(obj, {0, 0, 0}, out);
    EXPECT_EQ(Tween::Count(obj), 1);
    Seconds(2);
    EXPECT_EQ(inDone, 0);
    EXPECT_EQ(outDone, 1);

    // Stopping by name leaves tweens of other names running.
    Tween::ValueTo(obj, 0, 1, Linear(1, "a"));
    Tween::ValueTo(obj, 0, 1, Linear(1, "b"));
    Tween::Stop(obj, "a");
    EXPECT_EQ(Tween::Count(obj), 1);
    Tween::Stop(obj);
    EXPECT_EQ(Tween::Count(obj), 0);
}

TEST_F(CoreTween, ScaleOutStartedMidScaleInShrinksFromTheCurrentScale) {
    t->SetLocalScale({0, 0, 0});
    Tween::ScaleTo(obj, {1, 1, 1}, Linear(1, "scaleIn"));
    Seconds(0.5f);
    float mid = t->localScale().x;
    ASSERT_NEAR(mid, 0.5f, 1e-4f);

    // Unnamed and unstopped: the new scale tween takes over from the running one.
    Tween::ScaleTo(obj, {0, 0, 0}, Linear(1, "scaleOut"));
    // Keeps the largest scale of all 30 frames (1.5 s, longer than either tween). A single frame
    // in which the older tween still wrote its growing value would lift it above mid.
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        engine.Tick(0.05f);
        highest = std::max(highest, t->localScale().x);
    }
    EXPECT_LE(highest, mid);
    EXPECT_NEAR(t->localScale().x, 0, 1e-6f);
    EXPECT_EQ(Tween::Count(obj), 0);
}

TEST_F(CoreTween, PausesWhileItsObjectIsInactive) {
    SceneObject* parent = CreateObject("parent");
    t->SetParent(parent->transform());
    Tween::MoveTo(obj, {10, 0, 0}, Linear(1));
    Seconds(0.5f);
    float before = t->position().x;
    parent->SetActive(false);  // inactive in the hierarchy, through the parent
    Seconds(1);
    // The full second spent inactive doesn't count as tween time: x stays at about 5, then 0.25 s
    // more gives 7.5 and another 0.25 s gives 10.
    EXPECT_FLOAT_EQ(t->position().x, before);
    EXPECT_EQ(Tween::Count(obj), 1);
    parent->SetActive(true);
    Seconds(0.25f);
    EXPECT_NEAR(t->position().x, 7.5f, 1e-3f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(t->position().x, 10);
}

TEST_F(CoreTween, StartValuesAreReadWhenTheDelayIsOver) {
    int started = 0;
    TweenArgs a = Linear(1);
    a.delay = 0.5f;
    a.onStart = [&] { ++started; };
    Tween::ScaleTo(obj, {4, 4, 4}, a);
    Seconds(0.25f);
    EXPECT_EQ(started, 0);
    t->SetLocalScale({2, 2, 2});  // changed during the delay
    Seconds(0.25f);
    EXPECT_EQ(started, 1);
    Seconds(0.5f);
    // Half of the run from 2 to 4 is 3. Had the start been read when the tween was created, at
    // scale 1, this would be 2.5.
    EXPECT_NEAR(t->localScale().x, 3, 1e-3f);
}

TEST_F(CoreTween, LoopsAndPingPongCompleteEachPass) {
    float value = -1;
    int passes = 0;
    TweenArgs a = Linear(0.5f);
    a.loop = TweenLoop::PingPong;
    // For a value tween the callback receives the current value, here between 10 and 20.
    a.onUpdate = [&](float v) { value = v; };
    a.onComplete = [&] { ++passes; };
    Tween::ValueTo(obj, 10, 20, a);
    Seconds(0.25f);
    EXPECT_NEAR(value, 15, 1e-3f);
    Seconds(0.5f);  // back half-way on the return pass
    EXPECT_NEAR(value, 15, 1e-3f);
    // Both passes go through 15 half-way, so the pass count is what tells the return from the
    // first run.
    EXPECT_EQ(passes, 1);
    Seconds(0.25f);
    // After 1 s, two passes of 0.5 s are done and the value is back at its start.
    EXPECT_NEAR(value, 10, 1e-3f);
    EXPECT_EQ(passes, 2);

    SceneObject* other = CreateObject("spinner");
    TweenArgs loop = Linear(1);
    loop.loop = TweenLoop::Loop;
    Tween::RotateBy(other, {0, 0, 1}, loop);
    Seconds(1.25f);
    EXPECT_EQ(Tween::Count(other), 1) << "a loop never ends on its own";
    // RotateBy counts whole turns: one turn a second for 1.25 s is 450 degrees, which reads as 90.
    EXPECT_NEAR(other->transform()->eulerAngles().z, 90, 0.05f);
}

TEST_F(CoreTween, RotateToGoesTheShortWayAndRotateByCountsTurns) {
    t->SetEulerAngles({0, 0, 350});
    Tween::RotateTo(obj, {0, 0, 10}, Linear(1));
    Seconds(0.5f);
    float z = t->eulerAngles().z;
    // From 350 to 10 the short way is 20 degrees, so half-way is 0. Rounding may leave it just
    // below, which reads as almost 360, hence the two ranges.
    EXPECT_TRUE(z < 0.05f || z > 359.95f) << z;  // through 0, not through 180
    Seconds(0.5f);
    EXPECT_NEAR(t->eulerAngles().z, 10, 0.05f);

    t->SetEulerAngles({0, 0, 0});
    Tween::RotateBy(obj, {0, 0, 0.25f}, Linear(1));
    Seconds(1);
    // A quarter turn is 90 degrees.
    EXPECT_NEAR(t->eulerAngles().z, 90, 0.05f);
}

TEST_F(CoreTween, EasedCurveAndMessagesReachTheirTargets) {
    TweenArgs a;
    a.time = 1;
    a.ease = engine::EaseCurve::EaseInQuad;
    float lastFraction = -1;
    // For a move the callback receives the eased fraction, not the elapsed time: half the time
    // under EaseInQuad gives 0.25.
    a.onUpdate = [&](float f) { lastFraction = f; };
    Tween::MoveLocalTo(obj, {4, 0, 0}, a);
    Seconds(0.5f);
    EXPECT_NEAR(t->localPosition().x, 1, 1e-3f);  // 4 * 0.5^2
    EXPECT_NEAR(lastFraction, 0.25f, 1e-4f);

    struct Answer : Script {
        int finished = 0;
        void Awake() override {
            // Registered in Awake, so the handler is in place before a tween can send the message
            // by this name.
            OnMessage("OutFinsh", [this] { ++finished; });
        }
    };
    SceneObject* panel = CreateObject("ShopPanel");
    auto* answer = panel->AddComponent<Answer>();
    // The tweened object listens too, so a message sent to the wrong one of the two would leave
    // the counts uneven.
    auto* selfAnswer = obj->AddComponent<Answer>();
    TweenArgs toPanel = Linear(0.1f);
    toPanel.onCompleteTarget = panel;
    toPanel.onCompleteMessage = "OutFinsh";
    Tween::ScaleTo(obj, {0, 0, 0}, toPanel);
    TweenArgs toSelf = Linear(0.1f);
    toSelf.onCompleteMessage = "OutFinsh";
    // Runs beside the scale tween without replacing it, as both messages arrive.
    Tween::ValueTo(obj, 0, 1, toSelf);
    Seconds(0.2f);
    EXPECT_EQ(answer->finished, 1);
    EXPECT_EQ(selfAnswer->finished, 1) << "an unset target means the tweened object";
}

TEST_F(CoreTween, CallbacksMayStartAndStopTweens) {
    TweenArgs first = Linear(0.1f);
    first.onComplete = [this] { Tween::MoveTo(obj, {1, 0, 0}, Linear(0.1f)); };
    Tween::ValueTo(obj, 0, 1, first);
    Seconds(0.1f);
    // The finished tween is gone and the one its callback started is counted, though it was added
    // while tweens were being updated.
    EXPECT_EQ(Tween::Count(obj), 1);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(t->position().x, 1);

    TweenArgs stopper = Linear(1);
    // Stops all tweens of the object from inside an update, including the one calling and the
    // scale tween beside it. The update loop has to survive its entries being stopped under it.
    stopper.onUpdate = [this](float) { Tween::Stop(obj); };
    Tween::ValueTo(obj, 0, 1, stopper);
    Tween::ScaleTo(obj, {3, 3, 3}, Linear(1));
    Seconds(0.05f);
    EXPECT_EQ(Tween::Count(obj), 0);
}

}  // namespace

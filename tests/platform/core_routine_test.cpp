// Routines (waits, nesting, stopping) and timed invokes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace {

using namespace engine;
using Calls = std::vector<std::string>;

// Counts live routine frames through a local whose destructor runs when a frame dies.
struct FrameGuard {
    // Points at a counter owned by the Runner, which has to outlive the routine frame holding this
    // guard.
    int* live;
    explicit FrameGuard(int* l) : live(l) { ++*live; }
    ~FrameGuard() { --*live; }
    // A copy would decrement the counter without having incremented it.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
};

// Each routine here appends to calls as it passes a point of interest, so the tests can compare
// the exact order of events. The routines only run once handed to StartCoroutine.
class Runner : public Script {
  public:
    Calls calls;
    int resumedAtFrame = -1;
    int liveFrames = 0;
    bool flag = false;
    // Off by default so that LateUpdate entries do not mix into the lists other tests compare.
    bool traceLateUpdate = false;

    Routine WaitScaled(float seconds) {
        co_await WaitForSeconds(seconds);
        resumedAtFrame = Time::frameCount();
        calls.push_back("scaled");
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        calls.push_back("real");
    }
    // The loop has no exit, so the guard can only be destroyed when the routine is stopped from
    // outside. The first tick comes before the first wait.
    Routine Ticking() {
        FrameGuard guard(&liveFrames);
        for (;;) {
            calls.push_back("tick");
            co_await NextFrame();
        }
    }
    Routine Inner() {
        FrameGuard guard(&liveFrames);
        calls.push_back("inner begins");
        co_await NextFrame();
        co_await NextFrame();
        calls.push_back("inner ends");
    }
    Routine Outer() {
        FrameGuard guard(&liveFrames);
        calls.push_back("outer begins");
        // Awaiting another routine suspends this one until the inner one has finished, and both
        // frames stay alive meanwhile.
        co_await Inner();
        calls.push_back("outer ends");
    }
    Routine UntilFlag() {
        // The condition reads flag through this each time it is checked, so a change made between
        // frames is noticed.
        co_await WaitUntil([this] { return flag; });
        calls.push_back("flag seen at " + std::to_string(Time::frameCount()));
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        calls.push_back("end of frame");
    }

  protected:
    void LateUpdate() override {
        if (traceLateUpdate) calls.push_back("LateUpdate");
    }
};

// Members are initialised in declaration order: the engine has to exist before CreateObject is
// called, and the object before its component is added. Keep that order.
struct CoreRoutine : ::testing::Test {
    Engine engine;
    SceneObject* obj = CreateObject("runner");
    Runner* r = obj->AddComponent<Runner>();
    // At the default step, 30 frames make half a second.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
};

TEST_F(CoreRoutine, ScaledWaitResumesOnTheFirstFrameAtOrAfterItsTime) {
    struct Case {
        float dt;
        int expectFrame;  // started on frame 1 (inside a Tick), waiting 0.5 s
    };
    // With 0.3 s steps the wait starts at 0.3 and is due at 0.8; frame 2 is at 0.6 and frame 3 at
    // 0.9, so it resumes on frame 3. With 0.1 s steps it is due at 0.6, which is frame 6.
    for (Case c : {Case{1.0f / 60, 31}, Case{0.1f, 6}, Case{0.3f, 3}}) {
        // A new engine per case starts the frame count again.
        Engine e;
        auto* run = CreateObject("r")->AddComponent<Runner>();
        e.Tick(c.dt);
        run->StartCoroutine(run->WaitScaled(0.5f));
        while (run->resumedAtFrame < 0 && Time::frameCount() < 100) e.Tick(c.dt);
        // The loop above gives up at frame 100, so a wait that never ends shows up as -1 here
        // instead of hanging the test.
        EXPECT_EQ(run->resumedAtFrame, c.expectFrame) << "dt " << c.dt;
    }
}

TEST_F(CoreRoutine, AtTimeScaleZeroOnlyRealTimeWaitsAndTweensRun) {
    Time::SetTimeScale(0);
    r->StartCoroutine(r->WaitScaled(0.5f));
    r->StartCoroutine(r->WaitReal(0.5f));
    TweenArgs real;
    real.time = 0.5f;
    real.ease = engine::EaseCurve::Linear;
    real.ignoreTimeScale = true;
    Tween::MoveTo(obj, {10, 0, 0}, real);
    SceneObject* other = CreateObject("scaled tween");
    TweenArgs scaled = real;
    scaled.ignoreTimeScale = false;
    Tween::MoveTo(other, {10, 0, 0}, scaled);

    // 120 frames are 2 s of real time, well past the 0.5 s that both waits and both tweens ask
    // for.
    Frames(120);
    EXPECT_EQ(r->calls, (Calls{"real"}));
    EXPECT_FLOAT_EQ(obj->transform()->position().x, 10);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 0);
    EXPECT_EQ(Time::time(), 0.0f);

    Time::SetTimeScale(1);
    // The scaled wait has made no progress so far and needs its full 0.5 s, which is 30 frames;
    // the extra one leaves room for rounding.
    Frames(31);
    EXPECT_EQ(r->calls, (Calls{"real", "scaled"}));
}

TEST_F(CoreRoutine, DeactivatingTheOwnerStopsRoutinesDisablingTheScriptDoesNot) {
    r->StartCoroutine(r->Ticking());
    Frames(2);
    EXPECT_EQ(r->calls.size(), 3u);  // at start, then once per frame

    r->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(r->calls.size(), 5u) << "a disabled script's routines keep running";

    obj->SetActive(false);
    // Checked before another frame runs, so the release must happen inside SetActive and not at
    // the next tick.
    EXPECT_EQ(r->liveFrames, 0) << "the frame is freed at deactivation";
    obj->SetActive(true);
    r->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(r->calls.size(), 5u) << "re-activation does not restart it";
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(CoreRoutine, StartingOnAnInactiveObjectLogsAndReturnsNone) {
    obj->SetActive(false);
    LogCapture log;
    // The refusal gives an empty handle and one error carrying the object's name, and leaves no
    // routine frame alive.
    RoutineHandle h = r->StartCoroutine(r->Ticking());
    EXPECT_FALSE(h);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("runner"));
    EXPECT_EQ(r->liveFrames, 0);
}

TEST_F(CoreRoutine, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    r->StartCoroutine(r->Outer());
    EXPECT_EQ(r->calls, (Calls{"outer begins", "inner begins"})) << "runs at once to a wait";
    // Inner waits for two frames. The first passes without a new entry; in the second, Inner ends
    // and Outer continues within the same frame.
    Frames(1);
    EXPECT_EQ(r->calls.size(), 2u);
    Frames(1);
    EXPECT_EQ(r->calls, (Calls{"outer begins", "inner begins", "inner ends", "outer ends"}));
    EXPECT_EQ(r->liveFrames, 0);
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(CoreRoutine, StoppingAnOuterRoutineFreesTheInnerToo) {
    RoutineHandle h = r->StartCoroutine(r->Outer());
    // One guard belongs to Outer and one to the Inner it is waiting for.
    EXPECT_EQ(r->liveFrames, 2);
    EXPECT_TRUE(engine.routines().IsRunning(h));
    r->StopCoroutine(h);
    EXPECT_EQ(r->liveFrames, 0);
    EXPECT_FALSE(engine.routines().IsRunning(h));
    Frames(3);
    EXPECT_EQ(r->calls, (Calls{"outer begins", "inner begins"}));

    r->StartCoroutine(r->Ticking());
    r->StartCoroutine(r->Outer());
    // Three frames are alive here: one from Ticking and two from Outer with its Inner.
    r->StopAllCoroutines();
    EXPECT_EQ(r->liveFrames, 0);
}

TEST_F(CoreRoutine, WaitUntilIsCheckedFromTheNextFrame) {
    r->flag = true;  // already true: still waits for the next frame's routine step
    r->StartCoroutine(r->UntilFlag());
    EXPECT_TRUE(r->calls.empty());
    Frames(1);
    EXPECT_EQ(r->calls, (Calls{"flag seen at 1"}));

    r->calls.clear();
    r->flag = false;
    r->StartCoroutine(r->UntilFlag());
    // The wait begins on frame 1 and these frames reach 4 with the flag still false. It is set
    // between frames, so frame 5 is the first to see it.
    Frames(3);
    r->flag = true;
    Frames(2);
    EXPECT_EQ(r->calls, (Calls{"flag seen at 5"}));
}

TEST_F(CoreRoutine, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    r->traceLateUpdate = true;
    Frames(1);
    // Drops the LateUpdate entry of the first frame so that only the second frame's order is
    // compared.
    r->calls.clear();
    r->StartCoroutine(r->EndOfFrame());
    Frames(1);
    EXPECT_EQ(r->calls, (Calls{"LateUpdate", "end of frame"}));
}

TEST_F(CoreRoutine, InvokeRunsOnGameTimeAndCancelStopsIt) {
    int once = 0, repeated = 0;
    r->Invoke([&] { ++once; }, 0.5f);
    r->InvokeRepeating([&] { ++repeated; }, 0.5f, 0.25f);
    EXPECT_TRUE(r->IsInvoking());
    // 29 frames are about 0.483 s, just short of the delay.
    Frames(29);
    EXPECT_EQ(once, 0);
    Frames(1);  // 0.5 s
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 1);
    Frames(30);  // 1.0 s: repeats at 0.75 and 1.0
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);

    obj->SetActive(false);
    // A quarter of a second more brings the repeat due at 1.25 s.
    Frames(15);
    EXPECT_EQ(repeated, 4) << "invokes run on while the object is inactive";

    r->CancelInvoke();
    EXPECT_FALSE(r->IsInvoking());
    // Another second would have brought four more repeats had the cancel not worked.
    Frames(60);
    EXPECT_EQ(repeated, 4);
}

TEST_F(CoreRoutine, InvokesEndWithTheirScript) {
    int calls = 0;
    r->Invoke([&] { ++calls; }, 0.1f);
    Destroy(obj);
    // The call was due after about 6 frames, so 30 are ample to show that destroying the object
    // dropped it.
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.routines().size(), 0u);
}

}  // namespace

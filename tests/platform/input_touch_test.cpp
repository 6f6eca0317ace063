/*
 * Feeds pointer, key, wheel and application events to the harness backend and reads what Input and
 * scripts make of them. Pushed events wait until a frame is stepped; Input then holds that frame's
 * state, shared by the whole program, until the next one. One-frame facts such as a press, a
 * release or wheel movement must therefore be read before stepping again. Press, Move and Release
 * show their effect at once, while the Push calls need a StepFrames after them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "support/engine_harness.h"

namespace engine {
namespace {

TEST(InputTouch, PhasesFollowOneFingerAcrossFrames) {
    EngineHarness h;
    h.Press(100, 200);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 200}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    h.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // With no new event a held finger goes from Began to Stationary, and the button stays held but
    // is no longer newly pressed.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    h.Move(130, 180);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the last position: 130 - 100 = 30 and 180 - 200 = -20.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{30, -20}));
    EXPECT_EQ(Input::mousePosition(), (Vec3{130, 180, 0}));

    h.Release();
    // A lifted finger stays listed for the frame in which it ended, so its last phase can be read;
    // the next frame drops it.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    h.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputTouch, PressAndReleaseInOneFrameAreOneTapInThatFrame) {
    EngineHarness h;
    // Both events are pushed before the step, so they land in one frame. The touch has room for
    // one phase and shows Ended; the tap flag and the button's down and up together tell that the
    // press also happened here.
    h.backend().PushPointerDown(50, 60);
    h.backend().PushPointerUp(50, 60);
    h.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetTouch(0).tap);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    h.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // Tap, press again: the second press waits for the next frame and is no tap.
    h.backend().PushPointerDown(50, 60);
    h.backend().PushPointerUp(50, 60);
    h.backend().PushPointerDown(70, 80);
    h.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetTouch(0).tap);
    h.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetTouch(0).tap);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(70, 80));
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST(InputTouch, FingersListInPressOrderWithTheirOwnPhases) {
    EngineHarness h;
    // The last argument is the finger id. Finger 5 is pressed before finger 1, so a list sorted by
    // id would fail the checks below.
    h.backend().PushPointerDown(10, 10, 5);
    h.StepFrames(1);
    h.backend().PushPointerDown(600, 10, 1);
    h.backend().PushPointerUp(10, 10, 5);
    h.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // Finger 1 is also the right mouse button; finger 5 is no button at all.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(InputKeys, AxesReadArrowsAndLettersEasedAndRaw) {
    EngineHarness h;
    h.backend().PushKeyDown(keys::kRight);
    h.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(keys::kRight));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    // The eased axis moves 3 units a second, which is 0.05 after one frame of 1/60 s.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f / 60, 1e-5);
    h.Step(0.5f);
    EXPECT_FALSE(Input::GetKeyDown(keys::kRight));
    EXPECT_TRUE(Input::GetKey(keys::kRight));
    // Another 30 frames would bring 1.55, so the value is capped at exactly 1.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1);

    // Reversing snaps through zero instead of easing back across it.
    h.backend().PushKeyUp(keys::kRight);
    h.backend().PushKeyDown('a');
    h.StepFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(keys::kRight));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    // Easing back from 1 would give 0.95 here; starting again from zero gives -0.05.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f / 60, 1e-5);

    h.backend().PushKeyDown('w');
    h.backend().PushKeyDown(keys::kDown);
    h.StepFrames(1);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);  // both ways at once cancel
    // An unknown axis name reads as 0.
    EXPECT_EQ(Input::GetAxis("Nonsense"), 0);
}

class PauseRecorder : public Script {
  public:
    // Keeps every call in order, so a repeated or swapped pause and resume would show.
    std::vector<bool> pauses;
    int quits = 0;

  protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
};

TEST(InputEvents, PauseCancelsHeldFingersAndReachesScripts) {
    EngineHarness h;
    auto* rec = h.scene().CreateObject("app")->AddComponent<PauseRecorder>();
    h.Press(300, 300);
    h.backend().PushPause(true);
    h.StepFrames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // The finger never came up, yet the touch ends as Canceled and the button reports a release,
    // so code waiting for the end of a press isn't left hanging.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(h.engine().paused());

    // Resume and quit arrive in the same frame, and the script must hear of both.
    h.backend().PushPause(false);
    h.backend().PushQuit();
    h.StepFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(rec->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(rec->quits, 1);
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST(InputEvents, WheelCountsForOneFrame) {
    EngineHarness h;
    h.backend().PushWheel(1);
    h.backend().PushWheel(2);
    h.StepFrames(1);
    // Wheel steps within one frame add up: 1 + 2 = 3.
    EXPECT_EQ(Input::mouseScrollDelta(), 3);
    h.StepFrames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), 0);
}

}  // namespace
}  // namespace engine

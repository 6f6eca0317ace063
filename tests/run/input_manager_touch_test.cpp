// The touch service: sides, drags, flicks, axes and the on-screen joystick, from the mouse on
// desktop and from touches on a phone.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "run/input_manager.h"
#include "run/on_screen_joystick.h"
#include "support/engine_harness.h"

namespace lumen {
namespace {

class InputManagerTest : public ::testing::Test {
  public:
    void Make(engine::RuntimePlatform platform) {
        engine::CreateObject("InputManager")->AddComponent<InputManager>(platform);
        engine::SceneObject* canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // A HUD button in the lower left corner.
        button = engine::CreateUIObject("button", canvas->transform());
        button->rectTransform()->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {120, 120});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        h.StepFrames(1);
    }
    InputManager& in() { return *InputManager::Instance(); }
    void Finger(engine::BackendEvent::Kind kind, int id, float x, float y) {
        h.backend().Push({kind, id, x, y});
    }

    engine::EngineHarness h;
    engine::SceneObject* button = nullptr;
};

using Kind = engine::BackendEvent::Kind;

TEST_F(InputManagerTest, EveryDesktopPlayerAndEditorReadsTheMouse) {
    using P = engine::RuntimePlatform;
    for (P p : {P::WindowsPlayer, P::WindowsEditor, P::OSXPlayer, P::OSXEditor, P::LinuxPlayer,
                P::LinuxEditor}) {
        EXPECT_TRUE(InputManager::ReadsMouse(p)) << engine::ToString(p);
    }
    EXPECT_FALSE(InputManager::ReadsMouse(P::Android));
    EXPECT_FALSE(InputManager::ReadsMouse(P::IPhonePlayer));
}

TEST_F(InputManagerTest, MousePressHoldAndReleaseOnTheSideUnderThePointer) {
    Make(engine::RuntimePlatform::LinuxPlayer);
    h.Press(600, 700);
    EXPECT_TRUE(InputManager::RightSideTouchDown());
    EXPECT_TRUE(InputManager::RightSideTouching());
    EXPECT_FALSE(InputManager::LeftSideTouching());
    EXPECT_EQ(InputManager::TouchPos(), engine::Vec2(600, 700));
    EXPECT_NEAR(InputManager::TouchPosRate().x, 600.0f / 720, 1e-6);

    // The mouse reports no movement, so no drag and no flick, however far it goes.
    h.Move(600, 1100);
    EXPECT_FALSE(InputManager::ScreenTouchDown());
    EXPECT_TRUE(InputManager::ScreenTouching());
    EXPECT_EQ(InputManager::DragDelta(), engine::Vec2(0, 0));
    EXPECT_FALSE(InputManager::UpFlick());

    h.Release();
    EXPECT_TRUE(InputManager::RightSideTouchUp());
    EXPECT_TRUE(InputManager::ScreenTouchUp());
    EXPECT_FALSE(InputManager::ScreenTouching());
    h.StepFrames(1);
    EXPECT_FALSE(InputManager::ScreenTouchUp());  // an end is reported in one frame only

    h.Press(100, 700);
    EXPECT_TRUE(InputManager::LeftSideTouchDown());
}

TEST_F(InputManagerTest, ATapOnAButtonGivesNoSideReading) {
    Make(engine::RuntimePlatform::LinuxPlayer);
    h.Press(100, 100);
    EXPECT_FALSE(InputManager::ScreenTouchDown());
    EXPECT_FALSE(InputManager::ScreenTouching());
    h.Release();
    EXPECT_FALSE(InputManager::ScreenTouchUp());
}

// A press and a release arriving in one frame: one tap, read in that frame.
void OneFrameTaps(InputManagerTest& t) {
    int clicks = 0;
    t.button->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    t.Finger(Kind::PointerDown, 0, 500, 600);
    t.Finger(Kind::PointerUp, 0, 500, 600);
    t.h.StepFrames(1);
    EXPECT_TRUE(InputManager::RightSideTouchDown());
    EXPECT_TRUE(InputManager::ScreenTouchUp());
    EXPECT_FALSE(InputManager::ScreenTouching());
    t.h.StepFrames(1);
    EXPECT_FALSE(InputManager::ScreenTouchUp());

    // On a button: clicked in that frame, and no side reading.
    t.Finger(Kind::PointerDown, 0, 100, 100);
    t.Finger(Kind::PointerUp, 0, 100, 100);
    t.h.StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(InputManager::ScreenTouchUp());
}

TEST_F(InputManagerTest, AMouseClickInOneFrameIsOneTapInThatFrame) {
    Make(engine::RuntimePlatform::LinuxPlayer);
    OneFrameTaps(*this);
}

TEST_F(InputManagerTest, ATouchBeganAndEndedInOneFrameIsOneTapInThatFrame) {
    Make(engine::RuntimePlatform::Android);
    OneFrameTaps(*this);
}

TEST_F(InputManagerTest, LaterTouchesOnOneHalfWinAndEndsAndBeginsMeetInOneFrame) {
    Make(engine::RuntimePlatform::Android);
    Finger(Kind::PointerDown, 1, 500, 600);
    Finger(Kind::PointerDown, 2, 650, 600);
    h.StepFrames(1);
    EXPECT_TRUE(InputManager::RightSideTouchDown());
    EXPECT_FALSE(InputManager::LeftSideTouching());

    // Finger 2 lifts while finger 1 still holds the same half: the later touch decides.
    Finger(Kind::PointerUp, 2, 650, 600);
    h.StepFrames(1);
    EXPECT_TRUE(InputManager::RightSideTouchUp());
    EXPECT_FALSE(InputManager::RightSideTouching());

    // One finger ends on the right in the frame another begins on the left.
    Finger(Kind::PointerUp, 1, 500, 600);
    Finger(Kind::PointerDown, 3, 100, 600);
    h.StepFrames(1);
    EXPECT_TRUE(InputManager::RightSideTouchUp());
    EXPECT_TRUE(InputManager::LeftSideTouchDown());
    EXPECT_TRUE(InputManager::ScreenTouchUp());
    EXPECT_TRUE(InputManager::ScreenTouchDown());
}

TEST_F(InputManagerTest, OneFlickPerGestureOnceTheDragPassesTheThreshold) {
    Make(engine::RuntimePlatform::Android);
    Finger(Kind::PointerDown, 0, 400, 400);
    h.StepFrames(1);
    Finger(Kind::PointerMove, 0, 400, 460);
    h.StepFrames(1);
    EXPECT_EQ(InputManager::DragDelta(), engine::Vec2(0, 60));
    EXPECT_FALSE(InputManager::UpFlick());
    Finger(Kind::PointerMove, 0, 400, 510);
    h.StepFrames(1);
    EXPECT_TRUE(InputManager::UpFlick());
    EXPECT_FALSE(InputManager::DownFlick());
    Finger(Kind::PointerMove, 0, 200, 800);
    h.StepFrames(1);
    EXPECT_FALSE(InputManager::UpFlick());
    EXPECT_FALSE(InputManager::LeftFlick());
    Finger(Kind::PointerUp, 0, 200, 800);
    h.StepFrames(2);

    // A new gesture: sideways this time.
    Finger(Kind::PointerDown, 0, 400, 400);
    h.StepFrames(1);
    Finger(Kind::PointerMove, 0, 280, 420);
    h.StepFrames(1);
    EXPECT_TRUE(InputManager::LeftFlick());
}

TEST_F(InputManagerTest, AxesComeFromTheKeysUnlessAJoystickSteers) {
    Make(engine::RuntimePlatform::LinuxPlayer);
    in().IsScreenJoystickActive = true;  // but no joystick is set
    h.backend().PushKeyDown(engine::keys::kRight);
    h.StepFrames(1);
    EXPECT_EQ(InputManager::HorizontalRaw(), 1);
    EXPECT_GT(InputManager::Horizontal(), 0);
    h.backend().PushKeyUp(engine::keys::kRight);
    h.StepFrames(1);

    // A joystick: the base lands under the press, full deflection at 50 px, the base trails
    // the finger beyond 75 px, and the reading eases back after release.
    engine::SceneObject* canvas = engine::SceneObject::Find("Canvas");
    engine::SceneObject* base = engine::CreateUIObject("joystick", canvas->transform());
    base->rectTransform()->SetSizeDelta({200, 200});
    base->AddComponent<engine::Image>()->raycastTarget = false;
    engine::SceneObject* knob = engine::CreateUIObject("head", base->transform());
    auto* head = knob->AddComponent<engine::Image>();
    head->raycastTarget = false;
    auto* stick = base->AddComponent<OnScreenJoystick>();
    stick->JoystickHead = head;
    in().OnScreenJoystick = stick;

    h.Press(300, 300);
    EXPECT_TRUE(stick->IsJoystickActive);
    EXPECT_TRUE(head->enabled());
    EXPECT_EQ(stick->StartPosition, engine::Vec2(300, 300));
    h.Move(330, 300);
    EXPECT_FLOAT_EQ(stick->HorizontalRaw, 0.6f);
    h.StepFrames(1);  // the service reads the stick of the frame before
    EXPECT_FLOAT_EQ(InputManager::HorizontalRaw(), 0.6f);
    EXPECT_FLOAT_EQ(knob->transform()->localPosition().x, 30);
    h.Move(400, 300);
    EXPECT_FLOAT_EQ(stick->HorizontalRaw, 1);
    EXPECT_NEAR(base->transform()->position().x, 325, 1e-3);
    EXPECT_FLOAT_EQ(knob->transform()->localPosition().x, 50);

    h.Release();
    EXPECT_FALSE(stick->IsJoystickActive);
    EXPECT_TRUE(stick->IsSmoothing);
    EXPECT_FALSE(head->enabled());
    EXPECT_EQ(stick->HorizontalRaw, 0);
    const float eased = stick->Horizontal;
    EXPECT_GT(eased, 0.9f);
    h.Step(1.0f);
    EXPECT_LT(stick->Horizontal, eased);
    h.Step(6.0f);
    EXPECT_FALSE(stick->IsSmoothing);
    EXPECT_EQ(stick->Horizontal, 0);
}

}  // namespace
}  // namespace lumen

#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/input/input.h"
#include "platform/store/application.h"
#include "toolkit/scene_singleton.h"

namespace lumen {

class OnScreenJoystick;

// Turns the engine's touches (or, on desktop players and editors, the mouse) into simple
// readings that any component polls once a frame: which half of the screen is touched,
// touches that began or ended there, the first touch's drag and position, flicks, and the
// named axes (optionally from an on-screen joystick). Touches over UI elements are ignored,
// so a button press never reverses the car. Reached as InputManager::Instance(); it runs
// before every other script so readings are current in the same frame.
class InputManager : public SceneSingleton<InputManager> {
  public:
    // Given a touch's screen position, true to ignore that touch.
    using TouchOverrideCheck = std::function<bool(engine::Vec2 touchPos)>;

    explicit InputManager(engine::RuntimePlatform platform = engine::DesktopPlayerPlatform());

    bool IsHorizontalActive = true;
    bool IsVerticalActive = true;
    bool IsScreenJoystickActive = false;
    engine::Ref<lumen::OnScreenJoystick> OnScreenJoystick;
    float HorizontalReading = 0;
    float VerticalReading = 0;
    float HorizontalRawReading = 0;
    float VerticalRawReading = 0;
    bool LeftSideTouchingReading = false;
    bool RightSideTouchingReading = false;
    bool LeftSideTouchDownReading = false;
    bool RightSideTouchDownReading = false;
    bool LeftSideTouchUpReading = false;
    bool RightSideTouchUpReading = false;
    engine::Vec2 DragDeltaReading;  // pixels
    engine::Vec2 TouchPosReading;   // pixels
    float FlickThreshold = 100;     // pixels of drag that make a flick
    bool UpFlickReading = false;
    bool DownFlickReading = false;
    bool LeftFlickReading = false;
    bool RightFlickReading = false;
    TouchOverrideCheck TouchOverride;
    bool isFlickInProgress = false;
    bool isFlickEnded = false;
    engine::Vec2 flickReading;

    // This frame's readings of the registered service (all zero or false without one).
    static float Horizontal();
    static float Vertical();
    static float HorizontalRaw();
    static float VerticalRaw();
    static bool LeftSideTouching();
    static bool RightSideTouching();
    static bool LeftSideTouchDown();
    static bool RightSideTouchDown();
    static bool LeftSideTouchUp();
    static bool RightSideTouchUp();
    static bool ScreenTouchDown();
    static bool ScreenTouchUp();
    static bool ScreenTouching();
    static engine::Vec2 DragDelta();
    static engine::Vec2 TouchPos();
    // TouchPos as fractions of the screen size.
    static engine::Vec2 TouchPosRate();
    static bool UpFlick();
    static bool DownFlick();
    static bool LeftFlick();
    static bool RightFlick();

    // A joystick is set and is steering or easing back.
    bool IsScreenJoystickAvailable() const;

    // Whether the platform reads the mouse instead of touches: every desktop player and
    // editor (a phone reads its touches).
    static bool ReadsMouse(engine::RuntimePlatform platform);

  protected:
    int ExecutionOrder() const override { return -1000; }
    void Awake() override {}
    void Start() override;
    void Update() override;

  private:
    void ReadAxes();
    void ReadSides();
    // The keys and buttons that stand in for a finger.
    void ReadFingerKeys();
    void ReadFlicks();
    std::vector<engine::Touch> CurrentTouches() const;
    bool Ignored(const engine::Touch& touch) const;
    engine::Routine ClearTouchDownAtEndOfFrame();

    engine::RuntimePlatform platform_;
};

}  // namespace lumen

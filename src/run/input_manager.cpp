/*
 * Samples keys, mouse or touches once per Update and keeps the results in fields that the static
 * getters hand out. Update runs ReadAxes, ReadSides and ReadFlicks in that order, and the last two
 * must stay so, because flicks are built from the side flags and drag that ReadSides has just
 * written. Side, drag and flick readings are rebuilt every frame, while the flick gesture itself
 * lives across frames in isFlickInProgress, isFlickEnded and flickReading. The getters go through
 * the registered instance and fall back to zero or false when there is none, so callers need no
 * null check.
 */
#include "run/input_manager.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/world/camera.h"
#include "run/on_screen_joystick.h"

namespace lumen {

namespace {

InputManager* Service() {
    return InputManager::Instance();
}

}  // namespace

InputManager::InputManager(engine::RuntimePlatform platform) : platform_(platform) {}

// Only the two phone platforms read real touches; a platform added to the enum later falls into
// default and reads the mouse.
bool InputManager::ReadsMouse(engine::RuntimePlatform platform) {
    // Every desktop system, Linux included, stands the mouse in for the finger.
    switch (platform) {
        case engine::RuntimePlatform::Android:
        case engine::RuntimePlatform::IPhonePlayer:
            return false;
        default:
            return true;
    }
}

void InputManager::Start() {
    LeftSideTouchingReading = RightSideTouchingReading = false;
    LeftSideTouchDownReading = RightSideTouchDownReading = false;
    StartCoroutine(ClearTouchDownAtEndOfFrame());
}

// Runs once, started by Start, and covers the first frame only. In later frames ReadSides clears
// the down flags itself.
engine::Routine InputManager::ClearTouchDownAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    LeftSideTouchDownReading = RightSideTouchDownReading = false;
}

void InputManager::Update() {
    ReadAxes();
    ReadSides();
    ReadFlicks();
}

// Still true while the released stick eases back, so the axes follow the fading value instead of
// jumping to the engine's own axis on release.
bool InputManager::IsScreenJoystickAvailable() const {
    lumen::OnScreenJoystick* joystick = OnScreenJoystick.get();
    return joystick && (joystick->IsJoystickActive || joystick->IsSmoothing);
}

// The engine's axes are read first and stand unless the joystick is both switched on and
// available. An axis that is switched off is not written at all, so it keeps its last reading
// rather than falling to zero. The joystick values are whatever its own last Update left.
void InputManager::ReadAxes() {
    const bool fromJoystick = IsScreenJoystickActive && IsScreenJoystickAvailable();
    if (IsHorizontalActive) {
        HorizontalReading = engine::Input::GetAxis("Horizontal");
        HorizontalRawReading = engine::Input::GetAxisRaw("Horizontal");
        if (fromJoystick) {
            HorizontalReading = OnScreenJoystick->Horizontal;
            HorizontalRawReading = OnScreenJoystick->HorizontalRaw;
        }
    }
    if (IsVerticalActive) {
        VerticalReading = engine::Input::GetAxis("Vertical");
        VerticalRawReading = engine::Input::GetAxisRaw("Vertical");
        if (fromJoystick) {
            VerticalReading = OnScreenJoystick->Vertical;
            VerticalRawReading = OnScreenJoystick->VerticalRaw;
        }
    }
}

// On mouse platforms this builds at most one touch, with finger id 0, from button 0; with the
// button idle the list is empty.
std::vector<engine::Touch> InputManager::CurrentTouches() const {
    if (!ReadsMouse(platform_)) return engine::Input::touches();
    engine::Touch touch;
    touch.fingerId = 0;
    const engine::Vec3 mouse = engine::Input::mousePosition();
    touch.position = {mouse.x, mouse.y};
    // This test must come before the plain press test. Taken as Began, such a click would leave no
    // button held in the next frame, and its release would never be reported.
    if (engine::Input::GetMouseButtonDown(0) && engine::Input::GetMouseButtonUp(0)) {
        // Pressed and released within this frame: one tap, read now.
        touch.phase = engine::TouchPhase::Ended;
        touch.tap = true;
    } else if (engine::Input::GetMouseButtonDown(0)) {
        touch.phase = engine::TouchPhase::Began;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        touch.phase = engine::TouchPhase::Ended;
    } else if (engine::Input::GetMouseButton(0)) {
        touch.phase = engine::TouchPhase::Moved;
    } else {
        return {};
    }
    return {touch};
}

// The override is asked first and can reject a touch on its own. Without an event system only the
// override decides.
bool InputManager::Ignored(const engine::Touch& touch) const {
    if (TouchOverride && TouchOverride(touch.position)) return true;
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverUI(touch.fingerId);
}

void InputManager::ReadFingerKeys() {
    // Space, Enter and a game controller's A are a finger on the road's left half.
    static constexpr int kFingerKeys[] = {engine::keys::kSpace, engine::keys::kReturn,
                                          engine::keys::kKeypadEnter, engine::keys::kGamepadA};
    // Flags are OR-ed so that one idle key can't erase another. If Space is held in the frame
    // Enter is released, the left half reports both touching and up.
    for (int key : kFingerKeys) {
        const bool up = engine::Input::GetKeyUp(key);
        LeftSideTouchDownReading = LeftSideTouchDownReading || engine::Input::GetKeyDown(key);
        LeftSideTouchUpReading = LeftSideTouchUpReading || up;
        // A key released this frame doesn't count as touching, which matches how an ended touch is
        // treated in ReadSides.
        LeftSideTouchingReading = LeftSideTouchingReading || (engine::Input::GetKey(key) && !up);
    }
}

void InputManager::ReadSides() {
    // The down and up flags describe a single frame, so everything is cleared before anything is
    // read. Keys come next because the return on an empty touch list would otherwise skip them.
    LeftSideTouchingReading = RightSideTouchingReading = false;
    LeftSideTouchDownReading = RightSideTouchDownReading = false;
    LeftSideTouchUpReading = RightSideTouchUpReading = false;
    DragDeltaReading = {};
    TouchPosReading = {};

    ReadFingerKeys();
    const std::vector<engine::Touch> touches = CurrentTouches();
    if (touches.empty()) return;

    const float width = static_cast<float>(engine::Camera::ScreenWidth());
    for (const engine::Touch& touch : touches) {
        if (Ignored(touch)) continue;
        // The exact middle belongs to the left half: on a width of 1080, x = 540 gives 0.5 and is
        // left, 541 is right. A width of zero also sends the touch left and avoids the division.
        const bool right = width > 0 && touch.position.x / width > 0.5f;
        // A tap sets down and up in the same frame and leaves touching false.
        const bool down = touch.phase == engine::TouchPhase::Began || touch.tap;
        const bool up =
            touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        // A later touch on the same half overwrites what an earlier one set.
        if (right) {
            RightSideTouchDownReading = down;
            RightSideTouchUpReading = up;
            RightSideTouchingReading = !up;
        } else {
            LeftSideTouchDownReading = down;
            LeftSideTouchUpReading = up;
            LeftSideTouchingReading = !up;
        }
    }

    // Drag and position follow the first touch alone. If that one is ignored both stay zero, even
    // when another finger counted for a side. TouchOverride is asked about this touch a second
    // time here, so it should give the same answer twice in a frame.
    const engine::Touch& first = touches.front();
    if (Ignored(first)) return;
    if (first.phase == engine::TouchPhase::Moved || first.phase == engine::TouchPhase::Ended ||
        first.phase == engine::TouchPhase::Canceled) {
        DragDeltaReading = first.deltaPosition;
    }
    TouchPosReading = first.position;
}

// Flick flags last one frame, since they are cleared on entry. A gesture starts on a press, sums
// the drag while touching, and ends at the threshold or when the finger lifts.
void InputManager::ReadFlicks() {
    UpFlickReading = DownFlickReading = LeftFlickReading = RightFlickReading = false;
    const bool touching = LeftSideTouchingReading || RightSideTouchingReading;

    if (isFlickEnded) {
        // One flick per gesture: wait for the finger to lift.
        if (touching) return;
        // Once the finger is up the gesture is reset, and the code falls through so that a press
        // seen in this same frame can start the next one.
        isFlickInProgress = false;
        isFlickEnded = false;
        flickReading = {};
    }
    if (!isFlickInProgress) {
        if (LeftSideTouchDownReading || RightSideTouchDownReading) {
            isFlickInProgress = true;
            flickReading = {};
        }
        // Without a press no gesture starts. A touch whose Began frame was ignored therefore makes
        // no flick, even if its later frames count as touching.
        if (!isFlickInProgress) return;
    }
    if (touching) {
        flickReading += DragDeltaReading;
        // Vertical wins when both axes pass. With a threshold of 100, a sum of (150, 120) is an up
        // flick, while (-130, 40) is a left flick. A sum of exactly 100 is not enough yet.
        if (std::abs(flickReading.y) > FlickThreshold) {
            UpFlickReading = flickReading.y > 0;
            DownFlickReading = flickReading.y < 0;
            isFlickEnded = true;
        } else if (std::abs(flickReading.x) > FlickThreshold) {
            RightFlickReading = flickReading.x > 0;
            LeftFlickReading = flickReading.x < 0;
            isFlickEnded = true;
        }
    } else {
        // Lifted before the threshold: the gesture closes without a flick, and the next Update
        // without a touch resets it.
        isFlickEnded = true;
        flickReading = {};
    }
}

float InputManager::Horizontal() {
    InputManager* s = Service();
    return s ? s->HorizontalReading : 0;
}
float InputManager::Vertical() {
    InputManager* s = Service();
    return s ? s->VerticalReading : 0;
}
float InputManager::HorizontalRaw() {
    InputManager* s = Service();
    return s ? s->HorizontalRawReading : 0;
}
float InputManager::VerticalRaw() {
    InputManager* s = Service();
    return s ? s->VerticalRawReading : 0;
}
bool InputManager::LeftSideTouching() {
    InputManager* s = Service();
    return s && s->LeftSideTouchingReading;
}
bool InputManager::RightSideTouching() {
    InputManager* s = Service();
    return s && s->RightSideTouchingReading;
}
bool InputManager::LeftSideTouchDown() {
    InputManager* s = Service();
    return s && s->LeftSideTouchDownReading;
}
bool InputManager::RightSideTouchDown() {
    InputManager* s = Service();
    return s && s->RightSideTouchDownReading;
}
bool InputManager::LeftSideTouchUp() {
    InputManager* s = Service();
    return s && s->LeftSideTouchUpReading;
}
bool InputManager::RightSideTouchUp() {
    InputManager* s = Service();
    return s && s->RightSideTouchUpReading;
}
bool InputManager::ScreenTouchDown() {
    return LeftSideTouchDown() || RightSideTouchDown();
}
bool InputManager::ScreenTouchUp() {
    return LeftSideTouchUp() || RightSideTouchUp();
}
bool InputManager::ScreenTouching() {
    return LeftSideTouching() || RightSideTouching();
}
engine::Vec2 InputManager::DragDelta() {
    InputManager* s = Service();
    return s ? s->DragDeltaReading : engine::Vec2{};
}
engine::Vec2 InputManager::TouchPos() {
    InputManager* s = Service();
    return s ? s->TouchPosReading : engine::Vec2{};
}
// Position 270 on a width of 1080 gives 0.25. A zero screen size gives 0 for that axis instead of
// dividing by it.
engine::Vec2 InputManager::TouchPosRate() {
    const engine::Vec2 pos = TouchPos();
    const float w = static_cast<float>(engine::Camera::ScreenWidth());
    const float h = static_cast<float>(engine::Camera::ScreenHeight());
    return {w > 0 ? pos.x / w : 0, h > 0 ? pos.y / h : 0};
}
bool InputManager::UpFlick() {
    InputManager* s = Service();
    return s && s->UpFlickReading;
}
bool InputManager::DownFlick() {
    InputManager* s = Service();
    return s && s->DownFlickReading;
}
bool InputManager::LeftFlick() {
    InputManager* s = Service();
    return s && s->LeftFlickReading;
}
bool InputManager::RightFlick() {
    InputManager* s = Service();
    return s && s->RightFlickReading;
}

}  // namespace lumen

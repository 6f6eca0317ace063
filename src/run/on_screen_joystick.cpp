/*
 * Update turns mouse button 0 into a stick reading: a press plants the base, Steer computes the
 * reading while the button is held, and Ease fades it after release. The raw pair drops to zero at
 * release, while Horizontal and Vertical fade from the saved LastReading.
 */
#include "run/on_screen_joystick.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "run/time_manager.h"

namespace lumen {

// Looked up on first use and then kept. The result can be null, so callers check it.
engine::RectTransform* OnScreenJoystick::rt() {
    if (!_rt.id()) _rt = sceneObject()->rectTransform();
    return _rt.get();
}

void OnScreenJoystick::Update() {
    if (!IsJoystickEnabled) return;
    const engine::Vec3 mouse = engine::Input::mousePosition();
    const engine::Vec2 pointer{mouse.x, mouse.y};

    if (engine::Input::GetMouseButtonDown(0)) {
        IsJoystickActive = true;
        if (engine::RectTransform* base = rt()) base->SetPosition(pointer);
        if (JoystickHead) JoystickHead->transform()->SetPosition(pointer);
        StartPosition = pointer;
    }
    if (!engine::Input::GetMouseButton(0) && IsJoystickActive) {
        IsJoystickActive = false;
        IsSmoothing = true;
        // Must be saved before the raw values are zeroed, or there would be nothing left to ease
        // from.
        LastReading = {HorizontalRaw, VerticalRaw};
        HorizontalRaw = VerticalRaw = 0;
    }
    if (IsJoystickActive) {
        Steer(pointer);
    } else {
        Ease();
    }
    ShowImages(IsJoystickActive);
}

void OnScreenJoystick::Steer(engine::Vec2 pointer) {
    const engine::Vec2 d = pointer - StartPosition;
    const float distance = d.magnitude();
    // A pointer still on the press point has no direction; the guard avoids dividing by zero.
    const engine::Vec2 u = distance > 0 ? d / distance : engine::Vec2{};
    engine::Vec2 reading;
    engine::Vec2 knob;
    if (distance <= MovementRange) {
        // With a range of 50, a pointer 30 pixels to the right reads 0.6.
        reading = MovementRange > 0 ? u * (distance / MovementRange) : engine::Vec2{};
        knob = d;
    } else {
        // With range 50 and rate 1.5 the trail is 75. A pointer 100 away pulls the base 25 towards
        // it; between 50 and 75 the reading is full but the base stays put.
        const float trail = MovementRange * JoystickFollowRate;
        if (distance > trail) {
            if (engine::RectTransform* base = rt()) {
                const engine::Vec3 at = base->position();
                const engine::Vec2 moved = engine::Vec2{at.x, at.y} + u * (distance - trail);
                base->SetPosition(moved);
                StartPosition = moved;
            }
        }
        reading = u;
        knob = u * MovementRange;
    }
    if (JoystickHead) JoystickHead->transform()->SetLocalPosition(knob);
    Horizontal = HorizontalRaw = reading.x;
    Vertical = VerticalRaw = reading.y;
}

void OnScreenJoystick::Ease() {
    if (IsSmoothing) {
        const float t = std::fmin(1.0f, TimeManager::PlayerDeltaTime() * SmoothingSpeed);
        // Each step removes only a fraction of the value, so unless t reaches 1 it never gets to
        // zero by itself; hence the cut-off at 0.01 on both axes.
        LastReading = engine::Vec2::Lerp(LastReading, {}, t);
        if (std::fabs(LastReading.x) < 0.01f && std::fabs(LastReading.y) < 0.01f) {
            // Clearing this also makes IsScreenJoystickAvailable false, which hands the axes back
            // to the engine's input.
            IsSmoothing = false;
            LastReading = {};
        }
    }
    Horizontal = LastReading.x;
    Vertical = LastReading.y;
}

void OnScreenJoystick::ShowImages(bool shown) {
    if (JoystickHead) JoystickHead->SetEnabled(shown);
    if (auto* base = GetComponent<engine::Image>()) base->SetEnabled(shown);
}

}  // namespace lumen

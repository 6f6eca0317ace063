#pragma once
// Input: the raw input state of this frame, filled at the frame's input step from the
// backend's events. Positions are screen pixels, origin bottom-left, y up. A desktop mouse
// is button 0 and the pointer; real touches arrive as touches with phases.

#include <string_view>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);  // index < touchCount()
    static const std::vector<Touch>& touches();

    // Mouse buttons: 0 left, 1 right, 2 middle. Down/Up are true for one frame.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vec3 mousePosition();

    // Keys by backend key code (SDL keycodes on SDL backends).
    static bool GetKeyDown(int key);
    static bool GetKeyUp(int key);
    static bool GetKey(int key);
    // "Horizontal" (left/right, A/D) and "Vertical" (up/down, W/S), in [-1, 1].
    static float GetAxis(std::string_view name);
    static float mouseScrollDelta();
};

// Turns the backend's events into the state above, first thing in the frame.
class InputSystem : public FrameSystem {
  public:
    static constexpr int kFrameOrder = -100;
    int frameOrder() const override { return kFrameOrder; }
    void BeginFrame() override;
};

}  // namespace engine

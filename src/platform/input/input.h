#pragma once
// Input: the raw input state of this frame, filled at the frame's input step from the
// backend's events. Positions are screen pixels, origin bottom-left, y up. A desktop mouse
// is button 0 and the pointer; real touches arrive as touches with phases.

#include <map>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/backend/backend.h"

#include "platform/core/frame_system.h"
#include "platform/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    // Went down and up within this one frame: phase Ended, and it began this frame too.
    bool tap = false;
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
    // "Horizontal" (left/right, A/D) and "Vertical" (up/down, W/S), in [-1, 1]. GetAxis eases
    // toward the keys (3 units a second, snapping through zero on a reversal); GetAxisRaw is
    // -1, 0 or 1. Unknown names read 0.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static float mouseScrollDelta();  // wheel steps this frame, up positive
};

// Key codes the named axes read (SDL keycodes).
namespace keys {
inline constexpr int kRight = 1073741903;
inline constexpr int kLeft = 1073741904;
inline constexpr int kDown = 1073741905;
inline constexpr int kUp = 1073741906;
// Keys the desktop game answers (SDL keycodes).
inline constexpr int kSpace = 32;
inline constexpr int kReturn = 13;
inline constexpr int kKeypadEnter = 1073741912;
inline constexpr int kEscape = 27;
inline constexpr int kF11 = 1073741892;
inline constexpr int kF12 = 1073741893;
// A game controller's buttons come in as keys of their own, clear of every SDL keycode
// (SDL's button numbers: 0 is A, the bottom face button).
inline constexpr int kGamepadBase = 0x20000000;
inline constexpr int kGamepadA = kGamepadBase + 0;
constexpr int GamepadButton(int button) {
    return button >= 0 ? kGamepadBase + button : 0;
}
}  // namespace keys

// This frame's input, as the Input functions read it.
struct InputState {
    std::vector<Touch> touches;  // in the order the fingers went down
    bool buttonDown[3] = {};
    bool buttonUp[3] = {};
    bool buttonHeld[3] = {};
    Vec3 mousePosition;
    std::unordered_set<int> keysHeld, keysDown, keysUp;
    float horizontal = 0, vertical = 0;        // eased
    float horizontalRaw = 0, verticalRaw = 0;  // -1, 0, 1
    float scrollDelta = 0;
};

// Turns the backend's events into the state above, first thing in the frame.
// Every pointer becomes a touch with its id as finger id; pointers 0..2 are also the mouse
// buttons, so a mouse press is touch 0 as well as button 0. A press and a release of the same
// pointer inside one frame are one tap in that frame (a touch that ended with `tap` set, the
// button down and up at once), so the game answers a quick tap without a frame's delay. A
// further press of that pointer in the same frame waits for the next one.
class InputSystem : public FrameSystem {
  public:
    static constexpr int kFrameOrder = -100;
    int frameOrder() const override { return kFrameOrder; }
    void BeginFrame() override;

    const InputState& state() const { return state_; }
    // The input system of the current engine, or null.
    static InputSystem* Current();

  private:
    struct Pointer {
        Vec2 position;
        Vec2 lastFrame;  // position at the previous frame
        bool began = false;
        bool ended = false;
        bool canceled = false;
        unsigned long order = 0;  // press order, for the touch list
    };
    void Apply(const BackendEvent& e);
    void BuildTouches();
    void UpdateAxes(float unscaledDt);

    InputState state_;
    std::map<int, Pointer> pointers_;
    std::vector<BackendEvent> events_;
    std::vector<BackendEvent> deferred_;  // left for next frame (a second press or release)
    std::unordered_set<int> changed_;     // pointers that went down or up this frame
    unsigned long nextOrder_ = 0;
};

}  // namespace engine

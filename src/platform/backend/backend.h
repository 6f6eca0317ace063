#pragma once
// Backend: what the frame needs from the platform underneath (null, SDL window, SDL
// offscreen). Input turns its events into the frame's input state at BeginFrame; the
// renderer hands it the frame's draw list to show.

#include <string_view>
#include <vector>

namespace engine {

struct DrawList;  // platform/backend/draw_list.h

// One platform event. Positions are pixels, origin bottom-left, y up.
struct BackendEvent {
    enum class Kind {
        PointerDown,  // finger or mouse button pressed
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        Wheel,
        Pause,   // the application went to the background
        Resume,  // and came back
        Quit,
    };
    Kind kind;
    int pointerId = 0;  // touch finger id; mouse: 0 left, 1 right, 2 middle
    float x = 0, y = 0;
    int key = 0;  // key code of the backend (SDL keycodes on SDL backends)
    float wheelY = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;
    virtual std::string_view name() const = 0;
    virtual int screenWidth() const = 0;  // pixels
    virtual int screenHeight() const = 0;
    // Appends the events since the last call.
    virtual void PollEvents(std::vector<BackendEvent>& out) = 0;
    // Shows (or, offscreen, keeps) the frame.
    virtual void Present(const DrawList& frame) = 0;
};

}  // namespace engine

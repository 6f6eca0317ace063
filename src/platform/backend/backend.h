#pragma once
// Backend: what the frame needs from the platform underneath (null, SDL window, SDL
// offscreen). Input turns its events into the frame's input state at BeginFrame; the
// render step hands it one Frame per present.

#include <string_view>
#include <vector>

namespace engine {

struct Frame;  // platform/backend/frame.h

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
    // Whether the frame about to be rendered will be drawn or read (a window, a screenshot
    // due, a test that looks at it). When not, the render step lays the canvases out and
    // builds no draw list, and Present is not called.
    virtual bool WantsFrame() const { return true; }
    // Shows (or, offscreen, keeps) the frame.
    virtual void Present(Frame frame) = 0;
};

}  // namespace engine

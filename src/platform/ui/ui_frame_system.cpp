#include "platform/ui/ui_frame_system.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"

namespace engine {

void UiFrameSystem::BeginFrame() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    Vec2 screen = Canvas::ScreenSize();
    for (Canvas* canvas : Canvas::RootCanvases(engine->scene())) canvas->UpdateLayout(screen);

    events_.BeginFrame();
    const std::vector<Touch>& touches = Input::touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                events_.PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                events_.PointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Stationary:
                events_.NotePointer(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                if (t.tap) events_.PointerDown(t.fingerId, t.position);
                events_.PointerUp(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                if (t.tap) events_.PointerDown(t.fingerId, t.position);
                events_.PointerUp(t.fingerId, t.position, true);
                break;
        }
    }

    Vec3 mouse = Input::mousePosition();
    Vec2 m{mouse.x, mouse.y};
    if (touches.empty()) {
        // The input layer reports a mouse press as touch 0 too; only an input source that
        // does not leaves the mouse buttons to act as the finger here. A press and a release
        // in one frame still make a click.
        bool down = Input::GetMouseButtonDown(0);
        bool up = Input::GetMouseButtonUp(0);
        if (down) events_.PointerDown(EventSystem::kMousePointerId, m);
        if (up)
            events_.PointerUp(EventSystem::kMousePointerId, m);
        else if (!down && Input::GetMouseButton(0))
            events_.PointerMove(EventSystem::kMousePointerId, m);
        else if (!down)
            events_.NotePointer(EventSystem::kMousePointerId, m);
    } else {
        events_.NotePointer(EventSystem::kMousePointerId, m);
    }
    events_.StepScrolling(engine->time().unscaledDeltaTime);
}

}  // namespace engine

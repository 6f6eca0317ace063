#pragma once
// EventSystem: turns pointers into UI events. A press goes to the topmost raycast target
// under the pointer (the last one drawn), through canvas groups (one that does not block
// raycasts lets pointers through), masks and raycast filters; the nearest Button above the
// hit gets the press, the nearest ScrollRect the drag. A click is a press and a release on
// the same button; a drag past the threshold on a scroll view cancels the click.
// It also answers which pointers are over UI this frame (the input service asks).
//
// The UiFrameSystem owns one and feeds it from Input each frame; EventSystem::current() is
// that one. Positions are screen pixels, origin bottom-left. Touch pointers use their finger
// id; the mouse position also counts as pointer kMousePointerId (the input layer reports a
// mouse press as touch 0 as well, so clicks come through the touches).

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class Scene;
class Graphic;
class Button;
class ScrollRect;

class EventSystem {
  public:
    static constexpr int kMousePointerId = -1;   // touches use their finger id
    static constexpr float kDragThreshold = 10;  // pixels a press moves before it drags

    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The event system of the current engine's UiFrameSystem, or null.
    static EventSystem* current();

    // Whether the pointer was over a UI raycast target at its last event or this frame's
    // look-up. False for a pointer the system has not seen this frame.
    bool IsPointerOverUI(int pointerId = kMousePointerId) const;

    // The topmost raycast target at a screen point in the current scene, or null.
    Graphic* Raycast(Vec2 screenPoint) const;

    // Pointer events (the frame system sends these from Input; the harness may too).
    void PointerDown(int pointerId, Vec2 screenPoint);
    void PointerMove(int pointerId, Vec2 screenPoint);
    void PointerUp(int pointerId, Vec2 screenPoint, bool canceled = false);

    // Clicks the button at a scene path ("Canvas/MainPanel/startBtn") as a tap would, for
    // scripted input. Runs its onClick when the object exists, is active, has a Button and
    // that button is interactable; otherwise logs an error saying which and returns false.
    bool ClickPath(std::string_view path);

    // Start of a frame: forgets last frame's pointers-over-UI, keeps held presses.
    void BeginFrame();
    // Marks a pointer as seen at a position this frame; IsPointerOverUI looks it up when
    // asked.
    void NotePointer(int pointerId, Vec2 screenPoint);
    // Inertia of scroll views that are not being dragged.
    void StepScrolling(float unscaledDeltaTime);

  private:
    struct Pointer {
        int id = 0;
        Vec2 pressPosition;
        Vec2 position;
        Ref<Button> pressed;
        Ref<ScrollRect> dragTarget;
        bool down = false;
        bool dragging = false;
    };
    struct Over {
        int id;
        Vec2 at;
        bool over = false;
        bool known = false;  // false: not raycast yet
    };

    Pointer* Find(int pointerId);
    void Record(int pointerId, Vec2 at, bool over, bool known = true);
    static Button* ButtonAbove(Graphic* hit);
    static ScrollRect* ScrollAbove(Graphic* hit);

    std::vector<Pointer> pointers_;
    mutable std::vector<Over> over_;
};

}  // namespace engine

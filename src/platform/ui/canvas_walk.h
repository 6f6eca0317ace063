#pragma once
// CanvasWalk: one pass over the canvases in draw order, shared by drawing and raycasts so
// both agree on what is on top, what is faded, gated or clipped.

#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/canvas_group.h"

namespace engine {

class Scene;
class SceneObject;
class Canvas;
class Graphic;
class Button;
class ScrollRect;
class RectTransform;
class UiBehaviour;

class CanvasWalk {
  public:
    virtual ~CanvasWalk() = default;

    // Every active, enabled root canvas in sorting order.
    void WalkScene(const Scene& scene);
    void WalkCanvas(Canvas& canvas);

    // The intersection of the clips open at this point of the walk, if any.
    const std::optional<Rect>& clip() const { return clip_; }

  protected:
    // An enabled button, before the graphics of its object.
    virtual void OnButton(Button& button, const UiGroupState& state) {}
    // An enabled scroll view, before its object's clip opens.
    virtual void OnScrollRect(ScrollRect& scroll) {}
    // An enabled graphic with a RectTransform on an active object.
    virtual void OnGraphic(Graphic& graphic, const UiGroupState& state) {}
    // A clip opens at `obj` (its rectangle's screen bounds); it closes after its subtree.
    virtual void OnClipPush(SceneObject& obj, const Rect& screenRect) {}
    virtual void OnClipPop() {}

  private:
    void Visit(SceneObject& obj, UiGroupState state);

    std::optional<Rect> clip_;
    std::vector<const RectTransform*> viewports_;  // of scroll views seen above
    std::vector<UiBehaviour*> found_;              // buttons and graphics, per level
};

// The screen-space bounds of a rectangle's world corners.
Rect ScreenBounds(const RectTransform& rect);

}  // namespace engine

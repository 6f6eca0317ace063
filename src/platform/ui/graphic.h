#pragma once
// Graphic: the base of everything a canvas draws (Image, RawImage, Text). A graphic on an
// object without a RectTransform draws nothing and takes no pointers.
// Draw order is the hierarchy: children over their parents, later siblings over earlier
// ones, later components of one object over earlier ones.

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

struct DrawList;
class RectTransform;
class Canvas;

// What the canvas hands a graphic when it draws: the multiplier of canvas groups and button
// tints, and where the items come from.
struct GraphicDrawArgs {
    Color tint = Color::white();
    ObjectId source;  // the graphic's object
};

class Graphic : public UiBehaviour {
  public:
    Color color = Color::white();
    // Whether it catches pointers (and so blocks what lies behind it).
    bool raycastTarget = true;
    // Optional finer hit test in screen pixels (a round button, a hole in a mask); a pointer
    // inside the rectangle hits only when it answers true.
    std::function<bool(Vec2 screenPoint)> raycastFilter;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas above it, or null

    // The rectangle and the filter only; groups, masks and activity are the event system's.
    bool HitTest(Vec2 screenPoint) const;
    // Appends its items to `list` in draw order. Only called for active, enabled graphics.
    virtual void AppendDraws(DrawList& list, const GraphicDrawArgs& args) const = 0;

    Role uiRole() const final { return Role::Graphic; }
};

}  // namespace engine

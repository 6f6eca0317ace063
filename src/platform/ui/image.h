#pragma once
// Image: a sprite (or a flat colour without one) stretched over the rectangle. A filled
// image shows only part of it: a horizontal or vertical bar from one edge, or a radial
// sweep about the centre (progress rings, timers).

#include "platform/core/sprite.h"
#include "platform/ui/graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values. Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: the
    // edge the sweep starts from.
    struct OriginHorizontal {
        enum : int { Left = 0, Right = 1 };
    };
    struct OriginVertical {
        enum : int { Bottom = 0, Top = 1 };
    };
    struct Origin360 {
        enum : int { Bottom = 0, Right = 1, Top = 2, Left = 3 };
    };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;  // 0..1
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's natural size.
    void SetNativeSize();
    void AppendDraws(DrawList& list, const GraphicDrawArgs& args) const override;
};

}  // namespace engine

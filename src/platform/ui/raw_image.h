#pragma once
// RawImage: a texture shown as is over the rectangle: an image by resource path, or the
// name of a camera's render texture (the backend resolves either from the draw item).

#include <string>

#include "platform/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
  public:
    std::string texture;      // "" = flat colour
    Rect uvRect{0, 0, 1, 1};  // the part shown, 0..1 with y up from the bottom

    void AppendDraws(DrawList& list, const GraphicDrawArgs& args) const override;
};

}  // namespace engine

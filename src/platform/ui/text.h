#pragma once
// Text: a UTF-8 string laid out in the rectangle. Font size is in canvas units; it scales
// with the canvas and the object's scale.

#include <string>

#include "platform/backend/draw_list.h"
#include "platform/ui/graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 28;
    // colour: Graphic::color
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;  // false: one line, overflowing the rectangle
    bool bold = false;
    Color outline = Color::clear();  // alpha 0: none

    void AppendDraws(DrawList& list, const GraphicDrawArgs& args) const override;
};

}  // namespace engine

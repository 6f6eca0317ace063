#pragma once
// TextLabel: a line (or lines) of text placed in the world, like a sign or a counter over a
// figure. Its size is in world units, so it scales with the camera like the sprites.

#include <string>

#include "platform/backend/draw_list.h"
#include "platform/core/math.h"
#include "platform/world/renderer.h"

namespace engine {

class TextLabel : public Renderer {
  public:
    std::string text;
    float fontSize = 1;  // line height in world units, times characterSize
    float characterSize = 1;
    Color color = Color::white();
    TextAlign alignment = TextAlign::MiddleCenter;  // where the object's origin sits on the text
    bool bold = false;

    float lineHeight() const { return fontSize * characterSize; }

    void Draw(const CameraView& view, DrawList& out) const override;
    Rect WorldBounds() const override;

  private:
    Vec2 BoxSize() const;  // world units, a generous estimate from the longest line
};

}  // namespace engine

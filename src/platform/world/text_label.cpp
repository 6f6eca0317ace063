#include "platform/world/text_label.h"

#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace engine {

namespace {

// Average glyph width as a share of the line height; the box only has to be wide enough
// for the backend to lay the text out inside it.
constexpr float kGlyphWidth = 0.65f;

// Horizontal and vertical share of the box that lies left of / below the origin.
Vec2 AnchorShare(TextAlign align) {
    const int i = static_cast<int>(align);
    const float column = static_cast<float>(i % 3) * 0.5f;      // left, centre, right
    const float row = 1.0f - static_cast<float>(i / 3) * 0.5f;  // upper, middle, lower
    return {column, row};
}

size_t CodePoints(std::string_view text) {
    size_t n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

Vec2 TextLabel::BoxSize() const {
    size_t longest = 0, lines = 1, start = 0;
    for (size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '\n') {
            longest =
                std::max(longest, CodePoints(std::string_view(text).substr(start, at - start)));
            if (at < text.size()) ++lines;
            start = at + 1;
        }
    }
    const float h = lineHeight();
    return {std::max(1.0f, static_cast<float>(longest)) * h * kGlyphWidth + h,
            static_cast<float>(lines) * h * 1.2f};
}

void TextLabel::Draw(const CameraView& view, DrawList& out) const {
    if (text.empty() || lineHeight() <= 0) return;
    Transform* t = transform();
    const Vec3 scale = t->lossyScale();
    const float scaleX = std::fabs(scale.x), scaleY = std::fabs(scale.y);
    const Vec2 size = BoxSize();
    const Vec2 px{size.x * scaleX * view.pixelsPerUnit, size.y * scaleY * view.pixelsPerUnit};
    const Vec2 origin = view.ToScreen(t->position());
    const Vec2 share = AnchorShare(alignment);

    DrawItem& item = out.items.emplace_back();
    item.kind = DrawItem::Kind::Text;
    item.rect = {origin.x - share.x * px.x, origin.y - share.y * px.y, px.x, px.y};
    item.text = text;
    item.fontSize = lineHeight() * scaleY * view.pixelsPerUnit;
    item.color = color;
    item.align = alignment;
    item.wrap = false;
    item.bold = bold;
    // The label's roll in the camera's picture, counter-clockwise.
    const Vec3 right = view.inverseRotation * t->right();
    item.rotationDegrees = std::atan2(right.y, right.x) * kRad2Deg;
    item.source = sceneObject()->id();
}

Rect TextLabel::WorldBounds() const {
    Transform* t = transform();
    const Vec3 scale = t->lossyScale();
    const Vec2 size = BoxSize();
    const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    const Vec3 p = t->position();
    const float r = std::sqrt(w * w + h * h);  // any roll fits in the circle around it
    return {p.x - r, p.y - r, 2 * r, 2 * r};
}

}  // namespace engine

/*
 * Flattens a frame's draw lists into one run of floats and one run of string bytes. Encode starts
 * both afresh, walks the named lists and then the main one; List writes a header and hands its
 * items to Item, which writes the fields of each kind in a fixed order. Nothing marks where a
 * record ends, so a reader has to follow the same order and trust the counts: a field added or
 * moved here must change in the reader too.
 */
#include "platform/web/draw_list_encoder.h"

namespace engine::web {

void DrawListEncoder::Encode(const DrawList& main, const NamedFrames& named) {
    // placed_ has to be emptied together with strings_, because its offsets point into that
    // buffer.
    numbers_.clear();
    strings_.clear();
    placed_.clear();
    numbers_.push_back(static_cast<float>(named.size()));
    for (const auto& [name, list] : named) {
        String(name);
        List(list);
    }
    List(main);
}

void DrawListEncoder::List(const DrawList& list) {
    Color4(list.background);
    numbers_.push_back(static_cast<float>(list.width));
    numbers_.push_back(static_cast<float>(list.height));
    numbers_.push_back(static_cast<float>(list.items.size()));
    for (const DrawItem& item : list.items) Item(item);
}

void DrawListEncoder::Item(const DrawItem& item) {
    switch (item.kind) {
        case DrawItem::Kind::Triangles:
            // A quad of 4 vertices and 6 indices takes 7 + 4 * 8 + 6 = 45 numbers.
            numbers_.push_back(kTriangles);
            String(item.image);
            numbers_.push_back(item.imagePixelSize.x);
            numbers_.push_back(item.imagePixelSize.y);
            numbers_.push_back(static_cast<float>(item.vertices.size()));
            numbers_.push_back(static_cast<float>(item.indices.size()));
            for (const DrawVertex& v : item.vertices) {
                numbers_.push_back(v.position.x);
                numbers_.push_back(v.position.y);
                Color4(v.color);
                numbers_.push_back(v.uv.x);
                numbers_.push_back(v.uv.y);
            }
            for (uint16_t i : item.indices) numbers_.push_back(i);
            break;
        case DrawItem::Kind::Text:
            numbers_.push_back(kText);
            String(item.text);
            numbers_.insert(numbers_.end(), {item.rect.x, item.rect.y, item.rect.width,
                                             item.rect.height, item.fontSize});
            Color4(item.color);
            numbers_.push_back(static_cast<float>(item.align));
            numbers_.push_back(item.wrap ? 1.0f : 0.0f);
            numbers_.push_back(item.bold ? 1.0f : 0.0f);
            numbers_.push_back(item.rotationDegrees);
            Color4(item.outline);
            break;
        case DrawItem::Kind::ClipPush:
            numbers_.push_back(kClipPush);
            numbers_.insert(numbers_.end(),
                            {item.rect.x, item.rect.y, item.rect.width, item.rect.height});
            break;
        case DrawItem::Kind::ClipPop:
            numbers_.push_back(kClipPop);
            break;
    }
}

void DrawListEncoder::String(std::string_view s) {
    if (s.empty()) {
        numbers_.insert(numbers_.end(), {0.0f, 0.0f});
        return;
    }
    // "ab", "cde", "ab" yield (0, 2), (2, 3), (0, 2): the repeat adds no bytes.
    auto it = placed_.find(s);
    if (it == placed_.end()) {
        // The offset is the buffer's size before the append. Floats hold whole numbers exactly
        // only up to 2^24.
        const auto at =
            std::make_pair(static_cast<float>(strings_.size()), static_cast<float>(s.size()));
        strings_.append(s);
        // The key views the caller's characters, so the draw lists must stay unchanged until
        // Encode returns.
        it = placed_.emplace(s, at).first;
    }
    numbers_.push_back(it->second.first);
    numbers_.push_back(it->second.second);
}

void DrawListEncoder::Color4(const Color& c) {
    numbers_.insert(numbers_.end(), {c.r, c.g, c.b, c.a});
}

}  // namespace engine::web

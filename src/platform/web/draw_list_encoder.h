// DrawListEncoder: a frame's draw lists as one run of numbers and one run of string bytes,
// the form the page's canvas drawer reads straight out of the module's memory.
//
//   frame    := namedCount, { nameOffset, nameBytes, list } * namedCount, list
//   list     := r, g, b, a (background), width, height, itemCount, item * itemCount
//   item     := 0 triangles: imageOffset, imageBytes (0 = flat), pixelW, pixelH, vertexCount,
//                 indexCount, { x, y, r, g, b, a, u, v } * vertexCount, index * indexCount
//             | 1 text: textOffset, textBytes, x, y, w, h, fontSize, r, g, b, a, align,
//                 wrap, bold, rotationDegrees, outline r, g, b, a
//             | 2 clip push: x, y, w, h
//             | 3 clip pop
// Strings are UTF-8, each stored once a frame. Positions are the draw list's own (pixels,
// origin bottom-left, y up).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/draw_list.h"

namespace engine::web {

using NamedFrames = std::map<std::string, DrawList, std::less<>>;

class DrawListEncoder {
  public:
    enum Op { kTriangles = 0, kText = 1, kClipPush = 2, kClipPop = 3 };

    // Replaces the buffers' contents with `main` and the render textures' frames.
    void Encode(const DrawList& main, const NamedFrames& named);

    const std::vector<float>& numbers() const { return numbers_; }
    const std::string& strings() const { return strings_; }

  private:
    void List(const DrawList& list);
    void Item(const DrawItem& item);
    void String(std::string_view s);
    void Color4(const Color& c);

    std::vector<float> numbers_;
    std::string strings_;
    std::unordered_map<std::string_view, std::pair<float, float>> placed_;
};

}  // namespace engine::web

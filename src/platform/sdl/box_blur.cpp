/*
 * Blurs by running a sliding average along every row and then every column, for each pass.
 * Splitting the box this way, and updating a running sum, keeps the cost per pixel the same
 * whatever the radius.
 */
#include "platform/sdl/box_blur.h"

#include <algorithm>
#include <cstddef>

namespace engine::sdl {
namespace {

// One box pass along a line of `count` pixels `stride` bytes apart, through `scratch`.
void BlurLine(uint8_t* first, int count, int stride, int radius, std::vector<uint8_t>& scratch) {
    // The averages are read from this copy, since the line is overwritten as it goes.
    scratch.resize(static_cast<size_t>(count) * 4);
    for (int i = 0; i < count; ++i)
        std::copy_n(first + static_cast<std::ptrdiff_t>(i) * stride, 4,
                    &scratch[static_cast<size_t>(i) * 4]);
    const int window = 2 * radius + 1;
    auto at = [&](int i, int c) {
        return scratch[static_cast<size_t>(std::clamp(i, 0, count - 1)) * 4 + c];
    };
    for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += at(i, c);
        for (int i = 0; i < count; ++i) {
            // Adding half the window rounds to nearest: with radius 3 the window is 7, and a sum
            // of 18 gives 21 / 7 = 3, not 2.
            first[static_cast<std::ptrdiff_t>(i) * stride + c] =
                static_cast<uint8_t>((sum + window / 2) / window);
            // Slides the window one pixel: at i = 0 with radius 3, pixel 4 enters and pixel -3
            // leaves, both clamped to the line.
            sum += at(i + radius + 1, c) - at(i - radius, c);
        }
    }
}

}  // namespace

void BoxBlur(std::vector<uint8_t>& rgba, int width, int height, int radius, int passes) {
    if (width <= 0 || height <= 0 || radius <= 0 ||
        rgba.size() < static_cast<size_t>(width) * height * 4) {
        return;
    }
    std::vector<uint8_t> scratch;
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < height; ++y)
            BlurLine(&rgba[static_cast<size_t>(y) * width * 4], width, 4, radius, scratch);
        for (int x = 0; x < width; ++x)
            BlurLine(&rgba[static_cast<size_t>(x) * 4], height, width * 4, radius, scratch);
    }
}

}  // namespace engine::sdl

/*
 * Stateless helpers for a screen-shape test, a weighted draw and colour packing; the draw alone
 * has a side effect, since it advances the shared random generator.
 */
#include "toolkit/helper_utils.h"

#include <numeric>

#include "platform/core/random.h"
#include "platform/ui/canvas.h"

namespace lumen {

namespace Helper {

bool IsIPhoneX() {
    engine::Vec2 screen = engine::Canvas::ScreenSize();
    return screen.y / screen.x > 2.01f;
}

int Sum(std::span<const int> weights) {
    return std::accumulate(weights.begin(), weights.end(), 0);
}

int GetPriorityRandomIndex(std::span<const int> weights) {
    if (weights.empty()) return -1;
    int total = Sum(weights);
    if (total < 0) return -1;
    // Weights {1, 3} draw r from 0..4: r of 0 or 1 gives index 0, and 2, 3 or 4 give index 1.
    int r = engine::Random::Range(0, total + 1);
    int running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (running >= r) return static_cast<int>(i);
    }
    return -1;  // negative weights on the way can keep the total below r
}

}  // namespace Helper

namespace ExtensionMethods {

engine::Color ToColor(std::uint32_t code) {
    // The shift picks the byte, so 0xFF000080 gives red 1, green and blue 0, and alpha 128 / 255,
    // about 0.5.
    auto byte = [code](int shift) { return static_cast<float>((code >> shift) & 0xFFu) / 255.0f; };
    return engine::Color(byte(24), byte(16), byte(8), byte(0));
}

engine::Color ChangeAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace ExtensionMethods

}  // namespace lumen

#include "toolkit/blur_material.h"

#include <algorithm>
#include <cmath>

namespace lumen {

namespace {

constexpr float kGoldenAngle = 2.39996323f;  // radians: spreads the taps without rings

}  // namespace

std::vector<engine::Vec2> BlurMaterial::Offsets() const {
    const int n = std::max(taps, 1);
    std::vector<engine::Vec2> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Equal areas per tap: the radius grows with the square root of the index.
        const float r = n == 1 ? 0 : radius * std::sqrt((i + 0.5f) / static_cast<float>(n));
        const float a = kGoldenAngle * static_cast<float>(i);
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

engine::DrawList BlurMaterial::Apply(const engine::DrawList& texture) const {
    // Outer taps first: the taps drawn last weigh most in the blend, so the middle of the
    // kernel goes last and the picture stays centred where it was.
    std::vector<engine::Vec2> offsets = Offsets();
    std::reverse(offsets.begin(), offsets.end());
    const float n = static_cast<float>(offsets.size());
    const float cap = std::clamp(coverage, 0.0f, 0.999f);
    // n taps of alpha b over each other show 1 - (1 - b)^n: pick b so that an item of alpha a
    // comes back at a inside (at most at the coverage).
    auto tapAlpha = [n, cap](float a) { return 1 - std::pow(1 - std::clamp(a, 0.0f, cap), 1 / n); };
    auto fade = [&](engine::Color c) {
        c.a = tapAlpha(c.a);
        return c;
    };

    engine::DrawList out;
    out.width = texture.width;
    out.height = texture.height;
    out.background = texture.background;
    out.background.a = 1;
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    const engine::Vec2 frame[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    out.AddQuad(frame, out.background).source = "background";

    for (const engine::DrawItem& item : texture.items) {
        switch (item.kind) {
            case engine::DrawItem::Kind::ClipPush:
            case engine::DrawItem::Kind::ClipPop:
                out.items.push_back(item);
                break;
            case engine::DrawItem::Kind::Triangles:
                for (const engine::Vec2& o : offsets) {
                    engine::DrawItem& tap = out.items.emplace_back(item);
                    tap.color = fade(item.color);
                    for (engine::DrawVertex& v : tap.vertices) {
                        v.position += o;
                        v.color = fade(v.color);
                    }
                }
                break;
            case engine::DrawItem::Kind::Text:
                for (const engine::Vec2& o : offsets) {
                    engine::DrawItem& tap = out.items.emplace_back(item);
                    tap.rect.x += o.x;
                    tap.rect.y += o.y;
                    tap.color = fade(item.color);
                    tap.outline = fade(item.outline);
                }
                break;
        }
    }
    return out;
}

}  // namespace lumen

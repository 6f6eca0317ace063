/*
 * Converts colours between RGB and hue, saturation and value, and blends them in that form. The
 * RGB constructor and ToColor are inverses built on the same six hue sectors, so a change to the
 * sector order in one must be mirrored in the other. Lerp works on hues as positions on a circle
 * and goes through the clamping constructor.
 */
#include "toolkit/color_hsv.h"

#include <algorithm>
#include <cmath>

namespace lumen {

ColorHSV::ColorHSV(float h_, float s_, float v_, float a_)
    : h(engine::math::Clamp01(h_)),
      s(engine::math::Clamp01(s_)),
      v(engine::math::Clamp01(v_)),
      a(engine::math::Clamp01(a_)) {}

// Whole-number arguments land here, so ColorHSV(1, 1, 1) means 1/255 each, not full strength.
ColorHSV::ColorHSV(int h_, int s_, int v_, int a_)
    : ColorHSV(h_ / 255.0f, s_ / 255.0f, v_ / 255.0f, a_ / 255.0f) {}

ColorHSV::ColorHSV(engine::Color c) : a(c.a) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    v = max;
    s = max > 0 ? delta / max : 0;
    // A grey has no hue; leaving here also avoids dividing by zero below.
    if (delta <= 0) {
        h = 0;
        return;
    }
    // Red is centred on 0, green on 2 and blue on 4, each reaching one sixth to either side. For
    // (1, 0, 0.5) this gives -0.5, a hue of -0.083, which is wrapped to 0.917.
    float sixths;
    if (max == c.r)
        sixths = (c.g - c.b) / delta;
    else if (max == c.g)
        sixths = 2 + (c.b - c.r) / delta;
    else
        sixths = 4 + (c.r - c.g) / delta;
    h = sixths / 6;
    if (h < 0) h += 1;
}

engine::Color ColorHSV::ToColor() const {
    if (s <= 0) return {v, v, v, a};
    // A hue of 1 is the same red as 0 and would otherwise give sector 6. Hue 0.5 at full
    // saturation and value gives sector 3 with f = 0, hence (0, 1, 1).
    const float sixths = (h >= 1 ? 0 : h) * 6;
    const int sector = static_cast<int>(std::floor(sixths));
    const float f = sixths - static_cast<float>(sector);
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

ColorHSV ColorHSV::Lerp(const ColorHSV& c1, const ColorHSV& c2, float t) {
    float h1 = c1.h, h2 = c2.h;
    // Lift the lower hue by a turn when the way across 0 is shorter.
    if (h1 < h2 && h2 - h1 > h1 + 1 - h2)
        h1 += 1;
    else if (h1 >= h2 && h1 - h2 > h2 + 1 - h1)
        h2 += 1;
    float hue = engine::math::Lerp(h1, h2, t);
    // Brings a lifted hue back below one turn: 0.9 to 0.1 at t = 0.75 runs to 1.1, reaches 1.05
    // and becomes 0.05.
    hue -= std::floor(hue);
    return ColorHSV(hue, engine::math::Lerp(c1.s, c2.s, t), engine::math::Lerp(c1.v, c2.v, t));
}

ColorHSV ColorHSV::Lerp(engine::Color c1, engine::Color c2, float t) {
    return Lerp(ColorHSV(c1), ColorHSV(c2), t);
}

}  // namespace lumen

#pragma once

#include "platform/core/math.h"

namespace lumen {

// A colour as hue, saturation, value and alpha, each 0..1 (the hue as a fraction of the full
// turn).
struct ColorHSV {
    float h = 0;
    float s = 0;
    float v = 0;
    float a = 1;

    ColorHSV() = default;
    // Each clamped to 0..1.
    ColorHSV(float h, float s, float v, float a = 1);
    // 0..255 each, divided by 255 and clamped.
    ColorHSV(int h, int s, int v, int a = 255);
    // Converted from RGB; alpha copied.
    explicit ColorHSV(engine::Color color);

    // Back to RGB; alpha copied.
    engine::Color ToColor() const;
    explicit operator engine::Color() const { return ToColor(); }

    // Hue the short way round the circle, saturation and value straight; t clamped to 0..1.
    // The result is opaque whatever the alphas.
    static ColorHSV Lerp(const ColorHSV& c1, const ColorHSV& c2, float t);
    static ColorHSV Lerp(engine::Color c1, engine::Color c2, float t);
};

}  // namespace lumen

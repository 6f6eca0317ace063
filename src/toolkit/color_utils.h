#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace engine {
class Graphic;
class SpriteRenderer;
class MeshFilter;
}  // namespace engine

namespace lumen {

// A colour of four bytes.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr engine::Color ToColor() const {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// Colour helpers of ExtensionMethods for UI graphics, sprites and meshes. Each changes the
// object it is given; a null one is left alone.
namespace ExtensionMethods {

// Replaces the colour's alpha.
void SetAlpha(engine::Graphic* graphic, float a);
void SetAlpha(engine::SpriteRenderer* sprite, float a);
// Replaces the value (brightness) or the saturation of the colour through HSV; alpha kept.
void SetColorV(engine::Graphic* graphic, float v);
void SetColorV(engine::SpriteRenderer* sprite, float v);
void SetColorS(engine::Graphic* graphic, float s);
void SetColorS(engine::SpriteRenderer* sprite, float s);

// Every vertex colour of the filter's mesh becomes `color` (one colour per vertex).
void ChangeMeshColor(engine::MeshFilter* filter, engine::Color color);
void ChangeMeshColor(engine::MeshFilter* filter, Color32 color);
// The colour code is RRGGBBAA (ToColor).
void ChangeMeshColor(engine::MeshFilter* filter, std::uint32_t code);
// The first vertex colour; white without a filter, vertices or colours.
engine::Color GetMeshColor(const engine::MeshFilter* filter);

}  // namespace ExtensionMethods

}  // namespace lumen

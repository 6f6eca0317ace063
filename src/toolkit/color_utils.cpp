/*
 * Recolours UI graphics, sprites and meshes in place. The value and saturation setters take the
 * current colour through ColorHSV, replace one component and write the result back, while the mesh
 * overloads all convert their argument and end in the one that fills the vertex colours.
 */
#include "toolkit/color_utils.h"

#include "platform/ui/graphic.h"
#include "platform/world/mesh.h"
#include "platform/world/sprite_renderer.h"
#include "toolkit/color_hsv.h"
#include "toolkit/helper_utils.h"

namespace lumen {

namespace ExtensionMethods {

namespace {

// Hue and saturation stay, so (1, 0.5, 0) with v = 0.5 becomes (0.5, 0.25, 0). Black has no
// saturation and turns grey when raised.
engine::Color WithValue(engine::Color c, float v) {
    ColorHSV hsv(c);
    hsv.v = engine::math::Clamp01(v);
    engine::Color out = hsv.ToColor();
    out.a = c.a;
    return out;
}

// A grey carries hue 0, so raising its saturation tints it red: (0.5, 0.5, 0.5) with s = 1 becomes
// (0.5, 0, 0).
engine::Color WithSaturation(engine::Color c, float s) {
    ColorHSV hsv(c);
    hsv.s = engine::math::Clamp01(s);
    engine::Color out = hsv.ToColor();
    out.a = c.a;
    return out;
}

}  // namespace

// The alpha is stored as given, without the clamp that the value and saturation setters apply.
void SetAlpha(engine::Graphic* graphic, float a) {
    if (graphic) graphic->color.a = a;
}

void SetAlpha(engine::SpriteRenderer* sprite, float a) {
    if (sprite) sprite->color.a = a;
}

void SetColorV(engine::Graphic* graphic, float v) {
    if (graphic) graphic->color = WithValue(graphic->color, v);
}

void SetColorV(engine::SpriteRenderer* sprite, float v) {
    if (sprite) sprite->color = WithValue(sprite->color, v);
}

void SetColorS(engine::Graphic* graphic, float s) {
    if (graphic) graphic->color = WithSaturation(graphic->color, s);
}

void SetColorS(engine::SpriteRenderer* sprite, float s) {
    if (sprite) sprite->color = WithSaturation(sprite->color, s);
}

void ChangeMeshColor(engine::MeshFilter* filter, engine::Color color) {
    if (!filter) return;
    // The list is sized by the vertices present now; after adding vertices, call this again to
    // keep one colour for each.
    filter->mesh.colors.assign(filter->mesh.vertices.size(), color);
}

void ChangeMeshColor(engine::MeshFilter* filter, Color32 color) {
    ChangeMeshColor(filter, color.ToColor());
}

void ChangeMeshColor(engine::MeshFilter* filter, std::uint32_t code) {
    ChangeMeshColor(filter, ToColor(code));
}

engine::Color GetMeshColor(const engine::MeshFilter* filter) {
    if (!filter || filter->mesh.colors.empty()) return engine::Color::white();
    return filter->mesh.colors.front();
}

}  // namespace ExtensionMethods

}  // namespace lumen

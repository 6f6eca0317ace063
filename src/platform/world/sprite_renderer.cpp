/*
 * Turns a sprite into one screen quad: Corners computes the four world corners, which Draw
 * projects through the camera view and WorldBounds encloses in a rectangle, so the picture and its
 * bounds come from the same shape.
 */
#include "platform/world/sprite_renderer.h"

#include <utility>

#include "platform/backend/draw_list.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace engine {

void SpriteRenderer::Corners(Vec3 out[4]) const {
    // Half extents on each side put the object's origin at the sprite's middle: a 2 by 1 sprite
    // runs from (-1, -0.5) to (1, 0.5) before the matrix applies.
    const Vec2 half = sprite.worldSize() * 0.5f;
    const Mat4& m = transform()->localToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({-half.x, -half.y, 0});
    out[1] = m.MultiplyPoint3x4({half.x, -half.y, 0});
    out[2] = m.MultiplyPoint3x4({half.x, half.y, 0});
    out[3] = m.MultiplyPoint3x4({-half.x, half.y, 0});
}

void SpriteRenderer::Draw(const CameraView& view, DrawList& out) const {
    if (!sprite) return;
    Vec3 world[4];
    Corners(world);
    Vec2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = view.ToScreen(world[i]);
    // Flips swap the uv range rather than the corners, so the quad keeps its place.
    Vec2 uv0{0, 0}, uv1{1, 1};
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    DrawItem& item = out.AddQuad(screen, color * sprite.tint, sprite.path, uv0, uv1);
    item.source = sceneObject()->id();
}

Rect SpriteRenderer::WorldBounds() const {
    Vec3 world[4];
    Corners(world);
    return BoundsOf(world);
}

}  // namespace engine

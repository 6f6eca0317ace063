#pragma once
// SpriteRenderer: draws a sprite as a quad centred on its object, sprite.worldSize() world
// units large, through the object's full 3D transform (a local rotation of (0, 180, 0)
// mirrors it left to right).

#include "platform/core/math.h"
#include "platform/core/sprite.h"
#include "platform/world/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    Sprite sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    void Draw(const CameraView& view, DrawList& out) const override;
    Rect WorldBounds() const override;

  private:
    void Corners(Vec3 out[4]) const;  // bottom-left, bottom-right, top-right, top-left
};

}  // namespace engine

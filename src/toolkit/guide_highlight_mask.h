#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

namespace engine {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace lumen {

// A flat-coloured cover over its whole rectangle with a rectangular hole around one control
// (`arrow`). It follows the control as it moves or resizes and lets touches through only
// inside the hole, so the player can press nothing but the highlighted control.
//
// The arrow's anchored position is read as a point of the mask's own frame: give the arrow a
// centred pivot and an anchor point on the mask's pivot.
class GuideHighlightMask : public engine::Graphic {
  public:
    engine::Ref<engine::RectTransform> arrow;
    engine::Vec2 center{0, 0};    // centre of the hole, mask-local
    engine::Vec2 size{100, 100};  // width and height of the hole

    // Installs the raycast filter.
    GuideHighlightMask();

    // The mask and the script that calls DoUpdate every frame (a graphic has no frame step).
    static GuideHighlightMask* AddTo(engine::SceneObject* obj);

    // Copies the arrow's anchored position and size when either changed, and marks the mesh
    // for rebuilding. Nothing without an arrow.
    void DoUpdate();
    // The mesh is rebuilt before it is next drawn or read.
    void SetVerticesDirty() { dirty_ = true; }

    // The 16 mask-local vertices (x, y; colour) and 24 indices: the strips left of, above,
    // right of and below the hole, two triangles each. Rebuilt when dirty or when the colour
    // or the mask's rectangle changed since the last build.
    const std::vector<engine::DrawVertex>& vertices() const;
    const std::vector<std::uint16_t>& indices() const;
    // How many times the mesh has been built.
    int meshBuilds() const { return meshBuilds_; }

    // True (the touch is blocked) unless the screen point lies inside the arrow's rectangle.
    // A hole of no area lets nothing through. The canvas is an overlay, so `camera` is unused.
    bool IsRaycastLocationValid(engine::Vec2 screenPoint, const engine::Camera* camera) const;

    void AppendDraws(engine::DrawList& list, const engine::GraphicDrawArgs& args) const override;

  protected:
    // Fills the buffer with the 16 vertices of the four strips around the hole.
    virtual void OnPopulateMesh(std::vector<engine::DrawVertex>& buffer) const;

  private:
    void EnsureMesh() const;

    // Built lazily by const readers (drawing is const); with what it was last built from.
    mutable bool dirty_ = true;
    mutable std::vector<engine::DrawVertex> mesh_;
    mutable std::vector<std::uint16_t> indices_;
    mutable engine::Rect builtRect_;
    mutable engine::Color builtColor_;
    mutable int meshBuilds_ = 0;
};

// Calls DoUpdate on the mask of its object every frame.
class GuideHighlightMaskFollow : public engine::Script {
  protected:
    void Update() override;
};

}  // namespace lumen

#pragma once
// Renderer: the base of everything a camera draws in the world (sprites, text labels,
// meshes, particles). Within one camera, renderers draw by sorting layer, then sorting
// order, then from far to near; ties keep the order the renderers were made in.

#include <string>

#include "platform/core/component.h"
#include "platform/world/camera_view.h"

namespace engine {

struct DrawList;

class Renderer : public Behaviour {
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    Renderer();  // joins the current engine's render registry

    // Appends this renderer's items, projected through `view`. Called only while it is
    // active and enabled.
    virtual void Draw(const CameraView& view, DrawList& out) const = 0;
    // The world-space box it covers on the x/y plane, for skipping what a camera cannot see.
    virtual Rect WorldBounds() const = 0;
};

// The world-space x/y box around four corners.
Rect BoundsOf(const Vec3 corners[4]);

}  // namespace engine

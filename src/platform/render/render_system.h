#pragma once
// RenderSystem: the frame's render step. When the backend will look at the frame it builds
// one Frame: the lowest camera's background, then for each camera by depth its visible
// renderers sorted by sorting layer, sorting order and depth, then the canvas; cameras with
// a target texture fill the frame's named draw lists instead. It moves the frame into the
// backend. When nothing will look, it only lays the canvases out.

#include "platform/backend/frame.h"
#include "platform/core/frame_system.h"
#include "platform/world/sorting_layers.h"

namespace engine {

class Camera;
class RenderRegistry;

class RenderSystem : public FrameSystem {
  public:
    static constexpr int kFrameOrder = 100;
    // The registry (installed beside it) must outlive it.
    explicit RenderSystem(RenderRegistry& registry);
    int frameOrder() const override { return kFrameOrder; }
    void Render() override;

    // Appends what `camera` sees, sorted, to `out` (also for a one-off capture).
    void DrawCamera(const Camera& camera, DrawList& out);
    // The frame of the scene as it stands, built whether or not the backend wants it.
    Frame BuildFrame();

    SortingLayers& sortingLayers();

    // The render system of the current engine, or null.
    static RenderSystem* Current();

  private:
    RenderRegistry& registry_;
    size_t lastItemCount_ = 0;  // to size the next list in one step
};

}  // namespace engine

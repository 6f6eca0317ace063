#pragma once
// RenderRegistry: the world's cameras and renderers and its sorting layers, for the render
// step to walk. Cameras and renderers join the current engine's registry when they are made;
// the registry picks up the ones that exist when it is installed.

#include <vector>

#include "platform/core/frame_system.h"
#include "platform/core/tracked_list.h"
#include "platform/world/sorting_layers.h"

namespace engine {

class Camera;
class Renderer;

class RenderRegistry : public FrameSystem {
  public:
    RenderRegistry();

    void Track(Camera* camera);
    void Track(Renderer* renderer);
    // The live ones, oldest first.
    std::vector<Camera*> LiveCameras();
    std::vector<Renderer*> LiveRenderers();

    SortingLayers& sortingLayers() { return layers_; }

    // The registry of the current engine, or null.
    static RenderRegistry* Current();

  private:
    TrackedList<Camera> cameras_;
    TrackedList<Renderer> renderers_;
    SortingLayers layers_;
};

}  // namespace engine

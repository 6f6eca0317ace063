#pragma once
// RenderSystem: the frame's render step. It builds one draw list: the lowest camera's
// background, then for each camera by depth its visible renderers sorted by sorting layer,
// sorting order and depth, then the canvas; and hands it to the backend.

#include <map>
#include <string>

#include "platform/backend/draw_list.h"
#include "platform/core/frame_system.h"
#include "platform/world/sorting_layers.h"
#include "platform/world/tracked_list.h"

namespace engine {

class Camera;
class Renderer;
class Scene;

class RenderSystem : public FrameSystem {
  public:
    static constexpr int kFrameOrder = 100;
    // Picks up the cameras and renderers that already exist in the current engine's scene.
    RenderSystem();
    int frameOrder() const override { return kFrameOrder; }
    void Render() override;

    void Track(Camera* camera);
    void Track(Renderer* renderer);

    // Appends what `camera` sees, sorted, to `out` (also for a one-off capture).
    void DrawCamera(const Camera& camera, DrawList& out);

    SortingLayers& sortingLayers() { return layers_; }
    // The frame last handed to the backend.
    const DrawList& lastFrame() const { return frame_; }
    // Frames of cameras that draw into a named texture instead of the screen.
    const std::map<std::string, DrawList, std::less<>>& textures() const { return textures_; }

    // The render system of the current engine, or null.
    static RenderSystem* Current();

  private:
    TrackedList<Camera> cameras_;
    TrackedList<Renderer> renderers_;
    SortingLayers layers_;
    DrawList frame_;
    std::map<std::string, DrawList, std::less<>> textures_;
};

}  // namespace engine

#pragma once

#include <memory>
#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "toolkit/blur_capture_image.h"
#include "toolkit/blur_material.h"

namespace engine {
class Camera;
}

namespace lumen {

// The backdrop of a dialog: when enabled it captures the listed cameras once into a half-
// resolution texture, blurs it, shows it in `image`, and then switches the cameras off (the
// picture stands in for them) until it is disabled again. Set the fields before enabling it.
class BlurOnce : public engine::Script {
  public:
    // Captured lowest depth first (the list is kept in that order); switched off while the
    // picture shows.
    std::vector<engine::Ref<engine::Camera>> cameraList;
    engine::Ref<CaptureImage> image;
    BlurMaterial material;
    engine::WaitForSeconds waitTime{0.3f};  // between showing the picture and the cameras off
    engine::WaitForEndOfFrame frameEnd;     // the capture runs after the frame was drawn

    // Draws what the cameras see into a texture of width x height pixels (the screen scaled
    // down), lowest depth first, each camera's background as the frame would paint it.
    static engine::DrawList CaptureCameras(const std::vector<engine::Camera*>& cameras, int width,
                                           int height);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine CaptureRoutine();
    void SortCameras();

    engine::RoutineHandle capture_;
};

}  // namespace lumen

#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class Camera;
class RawImage;
}  // namespace engine

namespace lumen {

// The backdrop of a dialog: when enabled it has the listed cameras draw one frame into a
// render texture, which the backend keeps at half the screen's resolution and blurred, shows
// that picture in `image`, and then switches the cameras off (the picture stands in for them)
// until it is disabled again. Set the fields before enabling it.
class BlurOnce : public engine::Script {
  public:
    // Captured lowest depth first (the list is kept in that order); switched off while the
    // picture shows.
    std::vector<engine::Ref<engine::Camera>> cameraList;
    engine::Ref<engine::RawImage> image;
    engine::WaitForSeconds waitTime{0.3f};  // between showing the picture and the cameras off
    engine::WaitForEndOfFrame frameEnd;     // the capture runs after the frame was drawn

    // The render texture the cameras draw into, one per backdrop.
    const std::string& textureName() const { return textureName_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine CaptureRoutine();
    void SortCameras();
    // Points the listed cameras at the texture, or back at the screen.
    void AimCameras(bool atTexture);

    std::string textureName_;
    engine::RoutineHandle capture_;
    bool aimed_ = false;  // the cameras draw into the texture
};

}  // namespace lumen

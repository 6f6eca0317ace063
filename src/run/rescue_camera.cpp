/*
 * Picks the camera's orthographic size from the screen's shape and applies it once at start.
 */
#include "run/rescue_camera.h"

#include "platform/core/scene_object.h"
#include "platform/world/camera.h"

namespace lumen {

float RescueCamera::OrthographicSizeFor(int screenWidth, int screenHeight) {
    const float h = static_cast<float>(screenHeight);
    const float w = static_cast<float>(screenWidth);
    // At 1080 x 2400 the ratio is 2.22, giving 2400 * 7.2 / 1080 * 0.5 = 8. A zero width takes the
    // fixed size instead of dividing.
    if (w > 0 && h / w > 1.5f) return h * 7.2f / w * 0.5f;
    return 6.4f;
}

void RescueCamera::Start() {
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->orthographicSize =
            OrthographicSizeFor(engine::Camera::ScreenWidth(), engine::Camera::ScreenHeight());
    }
}

}  // namespace lumen

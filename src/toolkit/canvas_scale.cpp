/*
 * Turns the screen's shape into one setting of the scaler beside it.
 */
#include "toolkit/canvas_scale.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"

namespace lumen {

void CanvasScale::Start() {
    engine::Vec2 screen = engine::Canvas::ScreenSize();
    // A 1080 by 1920 screen gives 1.78 and matches width; 1024 by 768 gives 0.75 and matches
    // height.
    float ratio = screen.y / screen.x;
    if (auto* scaler = GetComponent<engine::CanvasScaler>())
        scaler->matchWidthOrHeight = ratio > 1.4f ? 0.0f : 1.0f;
}

}  // namespace lumen

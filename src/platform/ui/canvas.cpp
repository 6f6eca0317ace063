/*
 * Fits a canvas to the screen and lists the canvases to walk. UpdateLayout takes the scale from an
 * enabled CanvasScaler or keeps scaleFactor, then sizes, scales and centres the root rectangle,
 * remembering the last screen and scale to skip repeat work. ScreenSize feeds the overload without
 * arguments, and RootCanvases gives the order CanvasWalk follows.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace engine {

RectTransform* Canvas::rectTransform() const {
    return sceneObject()->rectTransform();
}

void Canvas::UpdateLayout(Vec2 screen) {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        scaleFactor = scaler->ScaleFactorFor(screen);
    // Always positive from here on, while laidOutScale_ starts at 0, so the first layout is never
    // skipped.
    float scale = scaleFactor > 0 ? scaleFactor : 1.0f;
    RectTransform* rt = rectTransform();
    if (!rt || (screen == laidOutScreen_ && scale == laidOutScale_)) return;
    laidOutScreen_ = screen;
    laidOutScale_ = scale;
    // Size first (it lays the whole tree out once), then place the root so its pivot sits at
    // the screen centre and one canvas unit spans `scale` pixels.
    rt->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, rt->anchoredPosition(), screen / scale);
    // A 1080 x 1920 screen at scale 1.5 gives a root of 720 x 1280 units placed at (540, 960).
    rt->SetLocalScale({scale, scale, 1});
    rt->SetLocalRotation(Quat::identity());
    rt->SetPosition({screen.x / 2, screen.y / 2, 0});
}

Vec2 Canvas::ScreenSize() {
    Engine* engine = Engine::TryCurrent();
    if (Backend* backend = engine ? engine->backend() : nullptr)
        return {static_cast<float>(backend->screenWidth()),
                static_cast<float>(backend->screenHeight())};
    return {720, 1280};
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> out;
    for (Transform* root : scene.roots()) {
        SceneObject* obj = root->sceneObject();
        if (!obj->activeInHierarchy() || obj->destroyed()) continue;
        if (auto* canvas = obj->GetComponent<Canvas>(); canvas && canvas->enabled())
            out.push_back(canvas);
    }
    // Stable, so canvases with equal sortingOrder keep scene root order.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine

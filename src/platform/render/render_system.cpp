#include "platform/render/render_system.h"

#include <algorithm>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/canvas_render.h"
#include "platform/world/camera.h"
#include "platform/world/renderer.h"

namespace engine {

namespace {

struct Queued {
    const Renderer* renderer;
    int layer;
    int order;
    float depth;
};

bool SeenBy(const Rect& bounds, const CameraView& view) {
    const Vec3 corners[4] = {{bounds.x, bounds.y, 0},
                             {bounds.xMax(), bounds.y, 0},
                             {bounds.xMax(), bounds.yMax(), 0},
                             {bounds.x, bounds.yMax(), 0}};
    Vec3 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = view.ToScreen(corners[i]);
    const Rect onScreen = BoundsOf(screen);
    // Touching the edge still counts: a zero-sized box on the border is kept.
    return onScreen.xMax() >= view.pixelRect.x && onScreen.x <= view.pixelRect.xMax() &&
           onScreen.yMax() >= view.pixelRect.y && onScreen.y <= view.pixelRect.yMax();
}

}  // namespace

RenderSystem::RenderSystem() {
    if (Engine* engine = Engine::TryCurrent()) {
        for (Camera* c : engine->scene().FindObjectsOfType<Camera>(true)) cameras_.Add(c);
        for (Renderer* r : engine->scene().FindObjectsOfType<Renderer>(true)) renderers_.Add(r);
    }
}

void RenderSystem::Track(Camera* camera) {
    cameras_.Add(camera);
}

void RenderSystem::Track(Renderer* renderer) {
    renderers_.Add(renderer);
}

RenderSystem* RenderSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<RenderSystem>() : nullptr;
}

void RenderSystem::DrawCamera(const Camera& camera, DrawList& out) {
    const CameraView view = camera.View();
    std::vector<Queued> queue;
    for (Renderer* r : renderers_.Live()) {
        if (!r->isActiveAndEnabled()) continue;
        const int bit = r->sceneObject()->layer;
        if (bit >= 0 && bit < 32 && !(camera.cullingMask & (1u << bit))) continue;
        if (!SeenBy(r->WorldBounds(), view)) continue;
        queue.push_back({r, layers_.Rank(r->sortingLayerName), r->sortingOrder,
                         view.Depth(r->transform()->position())});
    }
    // Far to near within the same layer and order; equal keys keep the order of creation.
    std::stable_sort(queue.begin(), queue.end(), [](const Queued& a, const Queued& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    for (const Queued& q : queue) q.renderer->Draw(view, out);
}

void RenderSystem::Render() {
    Engine& engine = Engine::Current();
    Backend* backend = engine.backend();

    std::vector<Camera*> cameras;
    for (Camera* c : cameras_.Live())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    frame_.Clear();
    frame_.width = Camera::ScreenWidth();
    frame_.height = Camera::ScreenHeight();
    frame_.background = Color::black();
    textures_.clear();

    bool first = true;
    for (Camera* camera : cameras) {
        if (!camera->targetTexture.empty()) {
            DrawList& target = textures_[camera->targetTexture];
            target.width = frame_.width;
            target.height = frame_.height;
            target.background = camera->backgroundColor;
            DrawCamera(*camera, target);
            continue;
        }
        if (camera->clearFlags == CameraClearFlags::SolidColor) {
            if (first) {
                frame_.background = camera->backgroundColor;
            } else {
                // A later camera that clears paints its background over what is below.
                const Rect r = camera->pixelRect();
                const Vec2 corners[4] = {
                    {r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
                frame_.AddQuad(corners, camera->backgroundColor).source =
                    camera->transform()->Path();
            }
        }
        first = false;
        DrawCamera(*camera, frame_);
    }

    AppendCanvasDraws(engine.scene(), frame_);
    if (backend) backend->Present(frame_);
}

}  // namespace engine

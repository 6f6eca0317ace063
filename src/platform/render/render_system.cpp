/*
 * Builds the frame from the registry's live cameras and renderers and hands it to the backend.
 * Render decides whether a frame is due; if so, BuildFrame orders the cameras and runs DrawCamera
 * for each, into the screen's list or a named texture's. Items are drawn in the order they are
 * appended, so the sorting here decides what covers what, and the canvases go in last to lie on
 * top.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/render/canvas_render.h"
#include "platform/world/camera.h"
#include "platform/world/render_registry.h"
#include "platform/world/renderer.h"

namespace engine {

namespace {

// The sort keys are worked out once per renderer, so the comparisons need no layer lookup or depth
// calculation.
struct Queued {
    const Renderer* renderer;
    int layer;
    int order;
    float depth;
};

// Projects the box's corners, taken at z = 0, and tests the upright bounds of the result against
// the camera's pixel rect. With a turned view those bounds are larger than the box itself, so a
// renderer just outside may be kept.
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

RenderSystem::RenderSystem(RenderRegistry& registry) : registry_(registry) {}

SortingLayers& RenderSystem::sortingLayers() {
    return registry_.sortingLayers();
}

RenderSystem* RenderSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<RenderSystem>() : nullptr;
}

void RenderSystem::DrawCamera(const Camera& camera, DrawList& out) {
    const CameraView view = camera.View();
    std::vector<Queued> queue;
    for (Renderer* r : registry_.LiveRenderers()) {
        if (!r->isActiveAndEnabled()) continue;
        const int bit = r->sceneObject()->layer;
        // The mask has 32 bits: layer 5 is tested against 1u << 5. A layer outside 0 to 31 has no
        // bit, and shifting by it would be undefined, so such a renderer skips the mask and is
        // drawn.
        if (bit >= 0 && bit < 32 && !(camera.cullingMask & (1u << bit))) continue;
        if (!SeenBy(r->WorldBounds(), view)) continue;
        queue.push_back({r, registry_.sortingLayers().Rank(r->sortingLayerName), r->sortingOrder,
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

Frame RenderSystem::BuildFrame() {
    std::vector<Camera*> cameras;
    for (Camera* c : registry_.LiveCameras())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Cameras of equal depth keep the registry's order, so the picture doesn't flicker between
    // frames.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    Engine& engine = Engine::Current();
    Frame frame;
    frame.number = engine.time().frameCount;
    DrawList& screen = frame.screen;
    screen.width = Camera::ScreenWidth();
    screen.height = Camera::ScreenHeight();
    screen.background = Color::black();
    screen.items.reserve(lastItemCount_);

    bool first = true;
    for (Camera* camera : cameras) {
        if (!camera->targetTexture.empty()) {
            // Cameras naming the same texture append to one list, and the last of them sets its
            // background. They leave `first` alone, so the lowest screen camera still supplies the
            // screen's background.
            DrawList& target = frame.textures[camera->targetTexture];
            target.width = screen.width;
            target.height = screen.height;
            target.background = camera->backgroundColor;
            DrawCamera(*camera, target);
            continue;
        }
        if (camera->clearFlags == CameraClearFlags::SolidColor) {
            if (first) {
                screen.background = camera->backgroundColor;
            } else {
                // A later camera that clears paints its background over what is below.
                const Rect r = camera->pixelRect();
                const Vec2 corners[4] = {
                    {r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
                screen.AddQuad(corners, camera->backgroundColor).source =
                    camera->sceneObject()->id();
            }
        }
        // Set whether or not this camera clears: if the lowest one doesn't, the background stays
        // black and a later clearing camera adds a quad.
        first = false;
        DrawCamera(*camera, screen);
    }

    AppendCanvasDraws(engine.scene(), screen, &frame.texturesShown);
    // Consecutive frames tend to be of similar length, so this count spares the next list most of
    // its regrowth.
    lastItemCount_ = screen.items.size();
    return frame;
}

void RenderSystem::Render() {
    Engine& engine = Engine::Current();
    Backend* backend = engine.backend();
    // A camera drawing into a texture is drawn whenever it runs: the backend keeps its
    // picture for the frames after it.
    bool texturesDue = false;
    // An active camera with a target texture forces a whole frame, even when the backend doesn't
    // want one.
    for (Camera* c : registry_.LiveCameras())
        texturesDue |= !c->targetTexture.empty() && c->isActiveAndEnabled();
    if (!backend || (!texturesDue && !backend->WantsFrame())) {
        // Layout still moves what scripts read (rect positions, raycasts).
        LayOutCanvases(engine.scene());
        return;
    }
    backend->Present(BuildFrame());
}

}  // namespace engine

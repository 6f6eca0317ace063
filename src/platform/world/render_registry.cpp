/*
 * Keeps the lists of cameras and renderers that rendering walks, together with the sorting layers.
 * Objects join through Track from their own constructors, or through the scan below if they were
 * made before the registry.
 */
#include "platform/world/render_registry.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/world/camera.h"
#include "platform/world/renderer.h"

namespace engine {

RenderRegistry::RenderRegistry() {
    // Asks for Renderer, the base class, so sprites, meshes and particle systems all land in one
    // list.
    if (Engine* engine = Engine::TryCurrent()) {
        for (Camera* c : engine->scene().FindObjectsOfType<Camera>(true)) cameras_.Add(c);
        for (Renderer* r : engine->scene().FindObjectsOfType<Renderer>(true)) renderers_.Add(r);
    }
}

void RenderRegistry::Track(Camera* camera) {
    cameras_.Add(camera);
}

void RenderRegistry::Track(Renderer* renderer) {
    renderers_.Add(renderer);
}

std::vector<Camera*> RenderRegistry::LiveCameras() {
    return cameras_.Live();
}

std::vector<Renderer*> RenderRegistry::LiveRenderers() {
    return renderers_.Live();
}

RenderRegistry* RenderRegistry::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<RenderRegistry>() : nullptr;
}

}  // namespace engine

#include "toolkit/blur_once.h"

#include <algorithm>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/world/camera.h"
#include "platform/world/render_system.h"

namespace lumen {

namespace {

constexpr float kCaptureDelay = 0.1f;
constexpr float kResolution = 0.5f;

// Moves a camera's screen-sized items into the smaller texture.
void ScaleInto(const engine::DrawList& shot, engine::Vec2 scale, engine::DrawList& texture) {
    auto at = [scale](engine::Vec2 p) { return engine::Vec2{p.x * scale.x, p.y * scale.y}; };
    auto rect = [scale](engine::Rect r) {
        return engine::Rect{r.x * scale.x, r.y * scale.y, r.width * scale.x, r.height * scale.y};
    };
    for (const engine::DrawItem& item : shot.items) {
        engine::DrawItem& out = texture.items.emplace_back(item);
        for (engine::DrawVertex& v : out.vertices) v.position = at(v.position);
        out.imagePixelSize = at(item.imagePixelSize);
        out.rect = rect(item.rect);
        out.fontSize = item.fontSize * scale.y;
    }
}

}  // namespace

engine::DrawList BlurOnce::CaptureCameras(const std::vector<engine::Camera*>& cameras, int width,
                                          int height) {
    engine::DrawList texture;
    texture.width = width;
    texture.height = height;
    texture.background = engine::Color::black();
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return texture;
    const engine::Vec2 scale{static_cast<float>(width) / engine::Camera::ScreenWidth(),
                             static_cast<float>(height) / engine::Camera::ScreenHeight()};
    bool first = true;
    for (engine::Camera* camera : cameras) {
        if (!camera) continue;
        engine::DrawList shot;
        if (camera->clearFlags == engine::CameraClearFlags::SolidColor) {
            if (first) {
                texture.background = camera->backgroundColor;
            } else {
                // A later camera that clears paints its background over the ones below.
                const engine::Rect r = camera->pixelRect();
                const engine::Vec2 corners[4] = {
                    {r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
                shot.AddQuad(corners, camera->backgroundColor).source = camera->transform()->Path();
            }
        }
        first = false;
        render->DrawCamera(*camera, shot);
        ScaleInto(shot, scale, texture);
    }
    return texture;
}

void BlurOnce::SortCameras() {
    // Cameras destroyed since the list was set sort last; they are skipped.
    std::stable_sort(
        cameraList.begin(), cameraList.end(),
        [](const engine::Ref<engine::Camera>& a, const engine::Ref<engine::Camera>& b) {
            const float inf = std::numeric_limits<float>::infinity();
            return (a ? a->depth : inf) < (b ? b->depth : inf);
        });
}

void BlurOnce::OnEnable() {
    if (CaptureImage* shown = image.get()) shown->SetEnabled(false);
    capture_ = StartCoroutine(CaptureRoutine());
}

void BlurOnce::OnDisable() {
    if (capture_) StopCoroutine(capture_);
    capture_ = {};
    for (const auto& camera : cameraList)
        if (engine::Camera* c = camera.get()) c->SetEnabled(true);
}

engine::Routine BlurOnce::CaptureRoutine() {
    co_await engine::WaitForSeconds(kCaptureDelay);
    co_await frameEnd;

    const int w = static_cast<int>(engine::Camera::ScreenWidth() * kResolution);
    const int h = static_cast<int>(engine::Camera::ScreenHeight() * kResolution);
    SortCameras();
    std::vector<engine::Camera*> cameras;
    for (const auto& camera : cameraList) cameras.push_back(camera.get());
    // Read back as an opaque picture: the blur starts from the texture's background.
    auto picture = std::make_shared<const engine::DrawList>(
        material.Apply(CaptureCameras(cameras, std::max(w, 1), std::max(h, 1))));
    if (CaptureImage* shown = image.get()) {
        shown->picture = std::move(picture);
        shown->SetEnabled(true);
    } else {
        engine::Log::Warning("BlurOnce: no image to show the blurred picture in");
    }

    co_await waitTime;
    for (const auto& camera : cameraList)
        if (engine::Camera* c = camera.get()) c->SetEnabled(false);
    capture_ = {};
}

}  // namespace lumen

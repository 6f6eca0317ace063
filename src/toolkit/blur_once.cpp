#include "toolkit/blur_once.h"

#include <algorithm>
#include <limits>

#include "platform/ui/raw_image.h"
#include "platform/world/camera.h"

namespace lumen {

namespace {

constexpr float kCaptureDelay = 0.1f;

}  // namespace

void BlurOnce::Awake() {
    // Each backdrop names its own texture so two of them never show each other's picture.
    textureName_ = "BlurOnce/" + std::to_string(id().index) + "." + std::to_string(id().generation);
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

void BlurOnce::AimCameras(bool atTexture) {
    aimed_ = atTexture;
    for (const auto& camera : cameraList)
        if (engine::Camera* c = camera.get()) c->targetTexture = atTexture ? textureName_ : "";
}

void BlurOnce::OnEnable() {
    if (engine::RawImage* shown = image.get()) shown->SetEnabled(false);
    capture_ = StartCoroutine(CaptureRoutine());
}

void BlurOnce::OnDisable() {
    if (capture_) StopCoroutine(capture_);
    capture_ = {};
    if (aimed_) AimCameras(false);
    for (const auto& camera : cameraList)
        if (engine::Camera* c = camera.get()) c->SetEnabled(true);
}

engine::Routine BlurOnce::CaptureRoutine() {
    co_await engine::WaitForSeconds(kCaptureDelay);
    co_await frameEnd;

    // The next frame draws the cameras, lowest depth first, into the texture instead of the
    // screen; the backend takes it at half resolution, blurs it and keeps the picture after
    // the cameras turn back to the screen.
    SortCameras();
    AimCameras(true);
    if (engine::RawImage* shown = image.get()) {
        shown->texture = textureName_;
        shown->uvRect = {0, 0, 1, 1};
        shown->SetEnabled(true);
    }
    co_await frameEnd;
    AimCameras(false);

    co_await waitTime;
    for (const auto& camera : cameraList)
        if (engine::Camera* c = camera.get()) c->SetEnabled(false);
    capture_ = {};
}

}  // namespace lumen

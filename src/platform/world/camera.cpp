/*
 * Converts points between world space, screen pixels and viewport fractions for an orthographic
 * camera. pixelRect turns the fractional rect into pixels, View combines it with the transform
 * into a projection, and the viewport conversions go through the screen ones. The projection is
 * rebuilt on each call, so a changed transform, rect or screen size shows in the next conversion.
 */
#include "platform/world/camera.h"

#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/world/render_registry.h"
#include "platform/world/renderer.h"

namespace engine {

namespace {
constexpr int kDefaultWidth = 720;
constexpr int kDefaultHeight = 1280;
}  // namespace

Camera::Camera() {
    if (RenderRegistry* registry = RenderRegistry::Current()) registry->Track(this);
}

int Camera::ScreenWidth() {
    Engine* e = Engine::TryCurrent();
    return e && e->backend() ? e->backend()->screenWidth() : kDefaultWidth;
}

int Camera::ScreenHeight() {
    Engine* e = Engine::TryCurrent();
    return e && e->backend() ? e->backend()->screenHeight() : kDefaultHeight;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(ScreenWidth()), h = static_cast<float>(ScreenHeight());
    // Both edges are clamped before the width is taken, so a rect hanging off the screen is cut,
    // not shifted: x -0.25 with width 0.5 gives edges 0 and 0.25, which is 180 of 720 pixels.
    const float x0 = math::Clamp01(rect.x), y0 = math::Clamp01(rect.y);
    const float x1 = math::Clamp01(rect.x + rect.width), y1 = math::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width);
}

int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height);
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1;
}

CameraView Camera::View() const {
    CameraView view;
    if (Transform* t = transform()) {
        view.position = t->position();
        view.inverseRotation = t->rotation().inverse();
    }
    // The move comes first, then the turn: points must be relative to the camera before they are
    // brought onto its axes. The scale is fixed at one, so scaling the camera's object does not
    // zoom.
    view.worldToCamera =
        Mat4::TRS(Vec3{}, view.inverseRotation, Vec3::one()) * Mat4::Translate(-view.position);
    view.pixelRect = pixelRect();
    // A zero or negative size would divide by zero or mirror the picture. Size 5 on a rect 1280
    // pixels high gives 128 pixels per unit.
    const float size = orthographicSize > 0 ? orthographicSize : 1e-4f;
    view.pixelsPerUnit = view.pixelRect.height / (2 * size);
    return view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const CameraView view = View();
    const Vec2 s = view.ToScreen(world);
    return {s.x, s.y, view.Depth(world)};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const CameraView view = View();
    const Vec2 centre = view.pixelRect.center();
    const Vec3 local{(screen.x - centre.x) / view.pixelsPerUnit,
                     (screen.y - centre.y) / view.pixelsPerUnit, screen.z};
    // Undoes the projection in reverse order: turn back to world axes, then add the camera's
    // position.
    return view.position + view.inverseRotation.inverse() * local;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 s = WorldToScreenPoint(world);
    const Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0,
            s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Rect r = pixelRect();
    return ScreenToWorldPoint(
        {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z});
}

Rect Camera::WorldViewBounds() const {
    const Rect r = pixelRect();
    const Vec3 corners[4] = {
        ScreenToWorldPoint({r.x, r.y, 0}),
        ScreenToWorldPoint({r.xMax(), r.y, 0}),
        ScreenToWorldPoint({r.xMax(), r.yMax(), 0}),
        ScreenToWorldPoint({r.x, r.yMax(), 0}),
    };
    // For a camera rolled about its forward axis this box is larger than the visible area, so it
    // can include points that are off screen.
    return BoundsOf(corners);
}

Camera* Camera::main() {
    Engine* e = Engine::TryCurrent();
    if (!e) return nullptr;
    for (Camera* c : e->scene().FindObjectsOfType<Camera>())
        if (c->enabled() && c->sceneObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

}  // namespace engine

#pragma once
// Camera: an orthographic view of the world. Cameras draw in ascending depth; the lowest
// one's background fills the frame. A camera with a target texture draws into that named
// texture (kept by the backend) instead of the screen.

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/world/camera_view.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
  public:
    float orthographicSize = 5;  // half the visible height, world units
    float depth = 0;
    Color backgroundColor = Color{0.19f, 0.30f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1};       // viewport, as fractions of the screen
    uint32_t cullingMask = ~0u;  // object layers it draws (bit per SceneObject::layer)
    std::string targetTexture;   // "" = the screen

    Camera();  // joins the current engine's render registry

    // Screen size in pixels (from the backend; 720 x 1280 without one).
    static int ScreenWidth();
    static int ScreenHeight();

    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    float aspect() const;

    // Points: screen pixels (z = distance along the camera's forward axis in world units),
    // viewport (0..1 over the camera's rect, same z).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    CameraView View() const;
    // The world-space x/y box the camera sees.
    Rect WorldViewBounds() const;

    // The first active, enabled camera tagged "MainCamera", or null.
    static Camera* main();
};

}  // namespace engine

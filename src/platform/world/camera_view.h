#pragma once
// CameraView: one camera's orthographic projection for one frame, from world units to
// screen pixels (origin bottom-left, y up). Renderers draw through it.

#include "platform/core/math.h"

namespace engine {

struct CameraView {
    Vec3 position;            // the camera's world position
    Quat inverseRotation;     // world -> camera axes
    Mat4 worldToCamera;       // the same with the move, as one matrix (many points use it)
    Rect pixelRect;           // where on the screen the camera draws
    float pixelsPerUnit = 1;  // screen pixels per world unit

    // Camera space: x right, y up, z the distance along the camera's forward axis.
    Vec3 ToCamera(Vec3 world) const { return worldToCamera.MultiplyPoint3x4(world); }
    Vec2 ToScreen(Vec3 world) const {
        const Vec3 c = ToCamera(world);
        const Vec2 centre = pixelRect.center();
        return {centre.x + c.x * pixelsPerUnit, centre.y + c.y * pixelsPerUnit};
    }
    float Depth(Vec3 world) const { return ToCamera(world).z; }
};

}  // namespace engine

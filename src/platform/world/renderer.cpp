/*
 * Enters each renderer in the current registry and provides the box calculation that colliders and
 * cameras share.
 */
#include "platform/world/renderer.h"

#include <algorithm>

#include "platform/world/render_registry.h"

namespace engine {

Renderer::Renderer() {
    // The derived part is not built yet, so Track must not call Draw or WorldBounds on this
    // pointer.
    if (RenderRegistry* registry = RenderRegistry::Current()) registry->Track(this);
}

Rect BoundsOf(const Vec3 corners[4]) {
    // Starting from a corner, not from zero, keeps the world origin out of the box.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x);
        x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        y1 = std::max(y1, corners[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine

#pragma once

#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/core/math.h"

namespace lumen {

// The blur BlurOnce draws over its capture. Render textures of this engine are draw lists, so
// the blur works on the list: every item is drawn once per tap of a disc kernel, shifted by
// the tap and faded so the taps together build the item back up. Where all taps cover a
// point (inside a shape) it keeps its colour; towards an edge fewer taps cover it and it
// fades into what lies below, over `radius` texture pixels: a soft edge in place of a
// sharp one, for sprites, meshes and text alike. The taps drawn last weigh most, so they go
// from the rim of the disc inwards and the picture stays centred.
struct BlurMaterial {
    float radius = 10;  // texture pixels
    int taps = 32;
    // How opaque an opaque shape's inside stays (below 1: a little of what lies under it
    // shows through, which keeps the edges from swelling).
    float coverage = 0.9f;

    // The tap offsets: `taps` points spread evenly over the disc of `radius`.
    std::vector<engine::Vec2> Offsets() const;
    // The blurred copy of `texture`: an opaque picture of the same size (the background first,
    // then the items), the texture's clip items kept.
    engine::DrawList Apply(const engine::DrawList& texture) const;
};

}  // namespace lumen

/*
 * Gathers triangles into one vertex list and one index list, converting positions and colours as
 * they are added, so items sharing a texture go to SDL in a single call. Add may run several times
 * before Flush draws.
 */
#include "platform/sdl/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

// Clamps before scaling, as a value outside 0 to 1 would not fit a byte; 0.5 becomes 128.
SDL_Color ToSdlColor(Color c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// SDL wants the top edge: y 10 and height 20 on a screen 100 tall give 70.
SDL_FRect ToSdlRect(const Rect& r, float screenHeight) {
    return {r.x, screenHeight - r.y - r.height, r.width, r.height};
}

void GeometryBatch::Add(const std::vector<DrawVertex>& vertices,
                        const std::vector<uint16_t>& indices, Color tint) {
    // Taken before the append: the item's indices count from 0 and are shifted by this to reach
    // its own vertices.
    const int base = static_cast<int>(vertices_.size());
    for (const DrawVertex& v : vertices) {
        vertices_.push_back(SDL_Vertex{{v.position.x, screenHeight_ - v.position.y},
                                       ToSdlColor(v.color * tint),
                                       {v.uv.x, v.uv.y}});
    }
    const int count = static_cast<int>(vertices.size());
    if (indices.empty()) {
        // No index list: the vertices are the triangles.
        for (int i = 0; i + 2 < count; i += 3)
            indices_.insert(indices_.end(), {base + i, base + i + 1, base + i + 2});
        return;
    }
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A triangle naming a vertex the item does not have is dropped, not drawn from
        // another item's vertices.
        if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
        indices_.insert(indices_.end(),
                        {base + indices[i], base + indices[i + 1], base + indices[i + 2]});
    }
}

void GeometryBatch::Flush(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    // Both lists empty together, since the indices are positions in the vertex list.
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine::sdl

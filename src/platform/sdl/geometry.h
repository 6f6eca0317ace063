// Screen-space triangles of the draw list turned into SDL_RenderGeometry batches. The draw
// list is in pixels with the origin at the bottom left and y up; SDL's origin is the top left
// with y down, so every vertex is flipped here and nowhere else.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/backend/draw_list.h"
#include "platform/core/math.h"

namespace engine::sdl {

SDL_Color ToSdlColor(Color c);

// Vertices and indices gathered for one SDL_RenderGeometry call with one texture.
class GeometryBatch {
  public:
    explicit GeometryBatch(float screenHeight) : screenHeight_(screenHeight) {}

    // Appends the item's triangles, its vertex colours multiplied by `tint`.
    void Add(const std::vector<DrawVertex>& vertices, const std::vector<uint16_t>& indices,
             Color tint = Color::white());

    // Draws what was gathered with `texture` (null: vertex colours only) and empties the batch.
    void Flush(SDL_Renderer* renderer, SDL_Texture* texture);

    bool empty() const { return indices_.empty(); }
    size_t vertexCount() const { return vertices_.size(); }
    void SetScreenHeight(float height) { screenHeight_ = height; }

  private:
    float screenHeight_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// An engine rectangle (bottom-left origin) as SDL's rectangle on a screen `screenHeight` tall.
SDL_FRect ToSdlRect(const Rect& r, float screenHeight);

}  // namespace engine::sdl

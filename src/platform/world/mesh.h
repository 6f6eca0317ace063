#pragma once
// MeshFilter holds a mesh (vertices in local units, a colour per vertex, triangles as
// vertex index triples); the MeshRenderer on the same object draws it in flat vertex
// colours times its own colour.

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/world/renderer.h"

namespace engine {

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Color> colors;   // one per vertex; white where missing
    std::vector<int> triangles;  // three indices a triangle
};

class MeshFilter : public Component {
  public:
    Mesh mesh;
};

class MeshRenderer : public Renderer {
  public:
    Color color = Color::white();

    void Draw(const CameraView& view, DrawList& out) const override;
    Rect WorldBounds() const override;
};

}  // namespace engine

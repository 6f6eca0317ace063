/*
 * Projects a mesh to screen pixels as one triangle item, and measures its world box. Both read the
 * MeshFilter on the same object when called, so an edited mesh shows in the next draw.
 */
#include "platform/world/mesh.h"

#include <algorithm>
#include <limits>

#include "platform/backend/draw_list.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace engine {

void MeshRenderer::Draw(const CameraView& view, DrawList& out) const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) return;
    const Mesh& mesh = filter->mesh;
    const size_t count = mesh.vertices.size();
    // The draw item holds 16-bit indices, so a mesh with more than 65535 vertices is skipped
    // whole. These tests come before emplace_back so that a skipped mesh leaves no empty item in
    // the list.
    if (count == 0 || count > std::numeric_limits<uint16_t>::max() || mesh.triangles.size() < 3)
        return;
    const Mat4& m = transform()->localToWorldMatrix();
    DrawItem& item = out.items.emplace_back();
    item.kind = DrawItem::Kind::Triangles;
    item.color = color;
    item.vertices.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        item.vertices.push_back(
            {view.ToScreen(m.MultiplyPoint3x4(mesh.vertices[i])), c * color, {}});
    }
    // A triangle naming a vertex that does not exist is left out, not drawn from garbage.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        const int n = static_cast<int>(count);
        // The range test must precede the casts, since -1 would become 65535 as a uint16_t.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        item.indices.push_back(static_cast<uint16_t>(a));
        item.indices.push_back(static_cast<uint16_t>(b));
        item.indices.push_back(static_cast<uint16_t>(c));
    }
    item.source = sceneObject()->id();
}

Rect MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || filter->mesh.vertices.empty()) {
        // With no vertices the loop below would leave its extreme start values in place, so an
        // empty box at the object's position is returned.
        const Vec3 p = transform()->position();
        return {p.x, p.y, 0, 0};
    }
    const Mat4& m = transform()->localToWorldMatrix();
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    // lowest() is needed here: min() is the smallest positive float and would give a wrong edge
    // for a mesh lying wholly at negative coordinates.
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Vec3& v : filter->mesh.vertices) {
        const Vec3 w = m.MultiplyPoint3x4(v);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine

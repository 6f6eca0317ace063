/*
 * Draws a cover with a rectangular hole over one control and decides which touches it blocks. Each
 * frame the follow script has DoUpdate copy the control's position and size into the hole and mark
 * the mesh dirty if they changed; drawing and the accessors then rebuild it through EnsureMesh.
 * The touch test does not use the copied hole but asks the control's current rectangle.
 */
#include "toolkit/guide_highlight_mask.h"

#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace lumen {

GuideHighlightMask::GuideHighlightMask() {
    // The filter holds a plain pointer to this mask, so it must not outlive it.
    raycastFilter = [this](engine::Vec2 screenPoint) {
        return IsRaycastLocationValid(screenPoint, nullptr);
    };
}

GuideHighlightMask* GuideHighlightMask::AddTo(engine::SceneObject* obj) {
    auto* mask = obj->AddComponent<GuideHighlightMask>();
    // Must sit on the same object, where the script looks for its mask. Without it the hole stays
    // as it is unless something else calls DoUpdate.
    obj->AddComponent<GuideHighlightMaskFollow>();
    return mask;
}

void GuideHighlightMask::DoUpdate() {
    const engine::RectTransform* target = arrow.get();
    // When the arrow is gone the last hole stays drawn, although touches inside it are then
    // blocked as well.
    if (!target) return;
    const engine::Vec2 at = target->anchoredPosition();
    const engine::Vec2 extent = target->rect().size();
    if (center == at && size == extent) return;
    center = at;
    size = extent;
    SetVerticesDirty();
}

void GuideHighlightMask::OnPopulateMesh(std::vector<engine::DrawVertex>& buffer) const {
    const engine::RectTransform* rt = rectTransform();
    const engine::Rect r = rt ? rt->rect() : engine::Rect{};
    const engine::Vec2 pivot = rt ? rt->pivot() : engine::Vec2{0.5f, 0.5f};
    // Vertices are measured from the pivot: a width of 200 spans -100 to 100 with a pivot of 0.5,
    // and 0 to 200 with a pivot of 0.
    const float left = -pivot.x * r.width, bottom = -pivot.y * r.height;
    const float right = (1 - pivot.x) * r.width, top = (1 - pivot.y) * r.height;
    // The hole is not clamped to the mask: one larger than it, or partly outside, gives strips
    // with reversed or overlapping sides.
    const float holeLeft = center.x - size.x / 2, holeBottom = center.y - size.y / 2;
    const float holeRight = center.x + size.x / 2, holeTop = center.y + size.y / 2;
    // Four points a strip, clockwise from its bottom left, the grouping EnsureMesh relies on. The
    // side strips take the full height and the other two only the hole's width, so with the hole
    // inside the mask nothing overlaps and a translucent colour stays even. For a centred 400 x
    // 200 mask and a 100 x 50 hole at the origin, the left strip covers x from -200 to -50 and the
    // upper one y from 25 to 100.
    const engine::Vec2 points[16] = {
        {left, bottom},
        {left, top},
        {holeLeft, top},
        {holeLeft, bottom},
        {holeLeft, holeTop},
        {holeLeft, top},
        {holeRight, top},
        {holeRight, holeTop},
        {holeRight, bottom},
        {holeRight, top},
        {right, top},
        {right, bottom},
        {holeLeft, bottom},
        {holeLeft, holeBottom},
        {holeRight, holeBottom},
        {holeRight, bottom},
    };
    buffer.clear();
    for (const engine::Vec2& p : points) buffer.push_back({p, color, {}});
}

void GuideHighlightMask::EnsureMesh() const {
    const engine::RectTransform* rt = rectTransform();
    const engine::Rect r = rt ? rt->rect() : engine::Rect{};
    // The hole itself is not compared, so code that writes `center` or `size` directly must call
    // SetVerticesDirty.
    if (!dirty_ && r == builtRect_ && color == builtColor_) return;
    OnPopulateMesh(mesh_);
    indices_.clear();
    // Each quad as (a, a+1, a+2) and (a+2, a+3, a), the plain rectangle's winding.
    for (size_t quad = 0; quad + 3 < mesh_.size(); quad += 4) {
        const auto a = static_cast<std::uint16_t>(quad);
        indices_.insert(indices_.end(),
                        {a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 2),
                         static_cast<std::uint16_t>(a + 2), static_cast<std::uint16_t>(a + 3), a});
    }
    builtRect_ = r;
    builtColor_ = color;
    dirty_ = false;
    ++meshBuilds_;
}

// The reference is to the member, whose contents the next rebuild replaces; copy it to keep a
// snapshot.
const std::vector<engine::DrawVertex>& GuideHighlightMask::vertices() const {
    EnsureMesh();
    return mesh_;
}

const std::vector<std::uint16_t>& GuideHighlightMask::indices() const {
    EnsureMesh();
    return indices_;
}

bool GuideHighlightMask::IsRaycastLocationValid(engine::Vec2 screenPoint,
                                                const engine::Camera*) const {
    const engine::RectTransform* target = arrow.get();
    if (!target) return true;
    const engine::Vec2 extent = target->rect().size();
    // Decided here so that the answer for an empty rectangle does not hang on how
    // ContainsWorldPoint treats its edges.
    if (extent.x <= 0 || extent.y <= 0) return true;
    return !target->ContainsWorldPoint(screenPoint);
}

void GuideHighlightMask::AppendDraws(engine::DrawList& list,
                                     const engine::GraphicDrawArgs& args) const {
    const engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    // Must run before mesh_ and indices_ are read below. The mesh stays mask-local and untinted,
    // and position and tint are applied at each draw, so moving or fading the mask needs no
    // rebuild.
    EnsureMesh();
    engine::DrawItem& item = list.items.emplace_back();
    item.kind = engine::DrawItem::Kind::Triangles;
    item.color = color * args.tint;
    for (const engine::DrawVertex& v : mesh_) {
        const engine::Vec3 screen = rt->TransformPoint({v.position.x, v.position.y, 0});
        item.vertices.push_back({{screen.x, screen.y}, v.color * args.tint, v.uv});
    }
    item.indices = indices_;
    item.source = args.source;
}

void GuideHighlightMaskFollow::Update() {
    // Looked up every frame, so the script simply does nothing while its object has no mask.
    if (auto* mask = GetComponent<GuideHighlightMask>()) mask->DoUpdate();
}

}  // namespace lumen

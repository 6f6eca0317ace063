#include "platform/ui/rect_transform.h"

#include <memory>
#include <utility>

#include "platform/core/scene.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

void RectTransform::SetAnchorMin(Vec2 a) {
    anchorMin_ = a;
    Relayout();
}

void RectTransform::SetAnchorMax(Vec2 a) {
    anchorMax_ = a;
    Relayout();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Relayout();
}

void RectTransform::SetPivot(Vec2 p) {
    pivot_ = p;
    Relayout();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchoredPosition_ = p;
    PlaceFromLayout();  // the size is unchanged, so the children stay where they are
}

void RectTransform::SetSizeDelta(Vec2 s) {
    sizeDelta_ = s;
    Relayout();
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Mul(sizeDelta_, Vec2::one() - pivot_);
}

// Moving one edge keeps the opposite edge: the size grows by what the edge moved and the
// pivot follows by its share.
void RectTransform::SetOffsetMin(Vec2 offset) {
    Vec2 moved = offset - offsetMin();
    sizeDelta_ -= moved;
    anchoredPosition_ += Mul(moved, Vec2::one() - pivot_);
    Relayout();
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 moved = offset - offsetMax();
    sizeDelta_ += moved;
    anchoredPosition_ += Mul(moved, pivot_);
    Relayout();
}

void RectTransform::SetLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                              Vec2 sizeDelta) {
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Relayout();
}

void RectTransform::Stretch() {
    SetLayout({0, 0}, {1, 1}, pivot_, {0, 0}, {0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize = ParentRect().size();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    Relayout();
}

Rect RectTransform::rect() const {
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    Rect r = rect();
    corners[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    Vec2 local = Flat(InverseTransformPoint({world.x, world.y, position().z}));
    Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Rect RectTransform::ParentRect() const {
    const Transform* p = parent();
    const RectTransform* pr = p ? p->AsRect() : nullptr;
    return pr ? pr->rect() : Rect{};
}

// The anchor point inside the parent: a single point for joined anchors; for split ones the
// point between them that the pivot picks, so the pivot lands on it at zero position.
Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vec2 at = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return Vec2{parentRect.x, parentRect.y} + Mul(parentRect.size(), at);
}

void RectTransform::PlaceFromLayout() {
    Rect parentRect = ParentRect();
    size_ = Mul(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    Vec2 at = AnchorReference(parentRect) + anchoredPosition_;
    Vec3 local{at.x, at.y, localPosition().z};
    placedLocal_ = local;
    AssignLocal(local, localRotation(), localScale());
}

void RectTransform::Relayout() {
    PlaceFromLayout();
    RelayoutChildren();
}

void RectTransform::RelayoutChildren() {
    for (Transform* child : children())
        if (RectTransform* r = child->AsRect()) r->Relayout();
}

// Someone moved the object directly (a tween, SetPosition): the layout follows the move.
void RectTransform::OnLocalChanged() {
    Vec3 local = localPosition();
    anchoredPosition_ = Flat(local) - AnchorReference(ParentRect());
    placedLocal_ = local;
}

// SetParent(p, true) has rewritten the local position to keep the world one: keep that and
// re-derive the anchored position. SetParent(p, false) leaves the local position as it was:
// then the layout (anchors, anchored position, size delta) is what stays, as a prefab copy
// placed under a new parent expects.
void RectTransform::OnParentChanged() {
    if (localPosition() == placedLocal_) {
        Relayout();
        return;
    }
    Vec2 oldSize = size_;
    Rect parentRect = ParentRect();
    size_ = Mul(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    OnLocalChanged();
    if (!(size_ == oldSize)) RelayoutChildren();
}

SceneObject* CreateUIObject(Scene& scene, std::string name, Transform* parent) {
    SceneObject* obj =
        scene.CreateObjectWith(std::make_unique<RectTransform>(), std::move(name), parent);
    obj->rectTransform()->Relayout();
    return obj;
}

SceneObject* CreateUIObject(std::string name, Transform* parent) {
    return CreateUIObject(CurrentScene(), std::move(name), parent);
}

}  // namespace engine

/*
 * Keeps position, rotation and scale relative to the parent and derives world values on demand. A
 * local change marks the node and its subtree dirty, and the next world query recomputes through
 * UpdateWorld, parent first, then caches the result. World setters convert their input into the
 * parent's space and write local values, so the cache is never edited directly. Reparenting goes
 * through LinkTo, which moves the node between child lists, with roots held in the scene's list.
 * OnLocalChanged runs after the marking, so an override that reads world values gets fresh ones.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace engine {

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
    OnLocalChanged();
}

void Transform::SetLocalRotation(Quat q) {
    // Repeated products, as in Rotate, drift away from unit length, so the length is restored at
    // each store.
    localRotation_ = q.normalized();
    MarkDirty();
    OnLocalChanged();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
    OnLocalChanged();
}

// The rotation is stored as given, without the normalizing that SetLocalRotation does, so callers
// pass a unit quaternion.
void Transform::AssignLocal(Vec3 position, Quat rotation, Vec3 scale) {
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = scale;
    MarkDirty();
}

// A dirty transform has dirty descendants (a clean one was computed after its parent), so
// the walk can stop at the first dirty node.
void Transform::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

// Const because it writes only the mutable cache. The recursion climbs until it meets a clean
// ancestor or a root. Clearing dirty_ after the parent is current keeps the rule MarkDirty depends
// on: a clean node has no dirty ancestor.
void Transform::UpdateWorld() const {
    if (!dirty_) return;
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->UpdateWorld();
        world_ = parent_->world_ * local;
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
        worldScale_ = Vec3::Scale(parent_->worldScale_, localScale_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

Vec3 Transform::position() const {
    UpdateWorld();
    return world_.translation();
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quat q) {
    // World rotation is parent * local, so local is inverse(parent) * world. The order matters, as
    // quaternion products do not commute.
    SetLocalRotation(parent_ ? parent_->rotation().inverse() * q : q);
}

// Both values are written before the single MarkDirty and hook call, so an OnLocalChanged override
// never sees the new position paired with the old rotation.
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = (parent_->rotation().inverse() * q).normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q.normalized();
    }
    MarkDirty();
    OnLocalChanged();
}

Vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::Rotate(Vec3 eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes; on the left it would turn
    // about the parent's.
    SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return localToWorldMatrix().MultiplyPoint3x4(local);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Undo translation, rotation, then scale, so no general inverse is needed.
    UpdateWorld();
    // The ancestors are undone first, from the root down, which leaves the point in the parent's
    // space for this node's own step.
    if (parent_) world = parent_->InverseTransformPoint(world);
    Vec3 v = localRotation_.inverse() * (world - localPosition_);
    // An axis scaled to zero has no inverse, so it gives 0 instead of infinity or NaN. With no
    // parent or rotation, position x 10 and scale x 2, world x 14 gives (14 - 10) / 2 = 2.
    auto safe = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    return {safe(v.x, localScale_.x), safe(v.y, localScale_.y), safe(v.z, localScale_.z)};
}

Vec3 Transform::TransformDirection(Vec3 local) const {
    return rotation() * local;
}

Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    return rotation().inverse() * world;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// A null ancestor gives false, since the walk ends before null is compared.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// The list is chosen by parent_ at the moment of the call, so a reference taken earlier still
// names the old list after parent_ changes.
std::vector<Transform*>& Transform::siblings() const {
    return parent_ ? parent_->children_ : sceneObject()->scene().roots_;
}

void Transform::LinkTo(Transform* parent) {
    auto& from = siblings();
    // Relies on this node being in the list its parent_ selects; erasing at end() would be
    // undefined.
    from.erase(std::find(from.begin(), from.end(), this));
    parent_ = parent;
    siblings().push_back(this);
    dirty_ = false;  // MarkDirty must reach the children even if this node was dirty
    MarkDirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Same parent means no work at all: the sibling order stays and no hook runs.
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    Vec3 worldPos, worldScale;
    Quat worldRot;
    // Read before relinking, because afterwards these queries would derive from the new parent.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    LinkTo(parent);
    if (worldPositionStays) {
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 becomes local 3. A zero parent axis cannot
            // be divided out, so the world value is kept as the local one.
            auto safe = [](float a, float s) { return s != 0 ? a / s : a; };
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = (parent_->rotation().inverse() * worldRot).normalized();
            localScale_ = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y),
                           safe(worldScale.z, ps.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
        MarkDirty();
    }
    // Hooks run once the link and the local values are both final. OnLocalChanged is skipped when
    // the local values were left alone.
    OnParentChanged();
    if (worldPositionStays) OnLocalChanged();
    sceneObject()->scene().Propagate(sceneObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "a//b" and "/a/b" both act as "a/b", and an empty path
        // returns this transform.
        if (step.empty()) continue;
        const Transform* next = nullptr;
        // Among children with equal names the first in sibling order wins.
        for (Transform* c : at->children_)
            if (c->sceneObject()->name == step) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    auto& s = siblings();
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& s = siblings();
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, when the list is one shorter. With three siblings an index of 3
    // becomes 2, which is the last place, and SetAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(siblings().size()));
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

std::string Transform::Path() const {
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->parent_) chain.push_back(t);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += (*it)->sceneObject()->name;
    }
    return out;
}

}  // namespace engine

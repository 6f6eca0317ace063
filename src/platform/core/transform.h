#pragma once
// Transform: position, rotation and scale relative to the parent, and the tree of children
// in sibling order. World values are derived and cached until something above changes.
// RectTransform (platform/ui) derives from it and uses the protected hooks.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class RectTransform;

class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override = default;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;  // world
    void SetPosition(Vec3 p);
    Quat rotation() const;  // world
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 lossyScale() const;  // world scale, ignoring skew from rotated parents

    // Sets position and rotation in one step (world).
    void SetPositionAndRotation(Vec3 p, Quat q);
    void Translate(Vec3 delta) { SetPosition(position() + delta); }  // world units
    void Rotate(Vec3 eulerDegrees);                                  // about local axes

    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Moves this transform under `parent` (null: a root), last among its siblings.
    // With worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null when out of range
    const std::vector<Transform*>& children() const { return children_; }
    // Child path such as "root/1"; null when any step is missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);  // clamped to the sibling range
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;  // rotation only
    Vec3 InverseTransformDirection(Vec3 world) const;
    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }

    // Names from the root down, joined by '/': "Canvas/MainPanel/startBtn".
    std::string Path() const;

    // Non-null only for RectTransform.
    virtual RectTransform* AsRect() { return nullptr; }
    virtual const RectTransform* AsRect() const { return nullptr; }

  protected:
    // After the local position, rotation or scale changed (also through world setters).
    virtual void OnLocalChanged() {}
    // After this transform moved to another parent (or became a root).
    virtual void OnParentChanged() {}
    // Sets the local values without calling OnLocalChanged (for subclasses keeping their
    // own layout values in step).
    void AssignLocal(Vec3 position, Quat rotation, Vec3 scale);

  private:
    friend class Scene;
    friend class SceneObject;

    void MarkDirty();
    void UpdateWorld() const;
    void LinkTo(Transform* parent);  // relink without touching local values
    std::vector<Transform*>& siblings() const;

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Mat4 world_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_ = Vec3::one();
    mutable bool dirty_ = true;
};

}  // namespace engine

#pragma once
// SceneObject: a node of the scene tree. It has one Transform (or a RectTransform for UI
// objects), its components in the order they were added, and its children through the
// transform. The Scene owns every object; hold a Ref<SceneObject> to keep one across frames.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {

// Only the Scene makes scene objects.
class SceneKey {
    friend class Scene;
    SceneKey() = default;
};

class SceneObject : public Object {
  public:
    SceneObject(SceneKey, Scene& scene, std::unique_ptr<Transform> transform, std::string name);
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    ~SceneObject() override;

    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const { return transform_->AsRect(); }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake/OnEnable or OnDisable on the scripts below that change state, at once.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Destroy() was called on it, or it is being torn down.
    bool destroyed() const { return destroyMarked_; }

    // Adds a component built from `args`. On an active object a Script gets Awake and
    // OnEnable before this returns (inside a BuildScope: when the scope ends).
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(!std::is_base_of_v<Transform, T>, "an object has exactly one transform");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    // Component queries. The transform counts as a component. Components being torn down
    // are skipped. "InChildren" includes this object and walks in hierarchy order.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->dead_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectComponents(out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->sceneObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object or the nearest ancestor with a T (active objects only unless asked).
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            const SceneObject* o = t->sceneObject();
            if (!includeInactive && !o->activeInHierarchy_) continue;
            if (T* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the answer registered for `method` on every script of this object (scripts of
    // inactive objects hear nothing). Returns whether any script answered.
    bool SendMessage(std::string_view method, float arg = 0);
    // Trigger contact from the 2D physics step: OnTriggerEnter2D on every awoken script of
    // this (active) object, enabled or not.
    void SendTriggerEnter2D(BoxCollider2D& other);

    // Child by path, from the scene roots: "Canvas/MainPanel". Null when missing.
    static SceneObject* Find(std::string_view path);

  private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->dead_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        CollectComponents(out);
        for (Transform* child : transform_->children())
            child->sceneObject()->CollectInChildren(out, includeInactive);
    }

    Scene* scene_;
    Transform* transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyMarked_ = false;
    bool dead_ = false;
    size_t slot_ = 0;  // index in the scene's owner list
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return object_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}

}  // namespace engine

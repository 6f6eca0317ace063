/*
 * Hands components to their object and passes messages and trigger contacts on to its scripts.
 * Attach takes ownership, then lets the scene bring a new script to life. Both senders hold a Walk
 * open, so a removal requested by a handler waits until the loop over the components is done.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace engine {

SceneObject::SceneObject(SceneKey, Scene& scene, std::unique_ptr<Transform> transform,
                         std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(transform.get()) {
    transform_->object_ = this;
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Newest first, the transform last, so a component may still read its transform.
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->Propagate(this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    // Comes last because the scene may run Awake at once, and the script can then already reach
    // its object and be found among the components.
    if (auto* s = dynamic_cast<Script*>(c)) scene_->OnScriptAdded(s);
}

bool SceneObject::SendMessage(std::string_view method, float arg) {
    if (!activeInHierarchy_ || dead_) return false;
    Scene::Walk walk(*scene_);
    bool answered = false;
    // Goes by index and rereads the size, since a handler may add a component and reallocate the
    // vector. Receive stands left of the ||, so later scripts still hear the message after one has
    // answered.
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* s = dynamic_cast<Script*>(components_[i].get()); s && !s->dead_)
            answered = s->Receive(method, arg) || answered;
    return answered;
}

void SceneObject::SendTriggerEnter2D(BoxCollider2D& other) {
    if (!activeInHierarchy_ || dead_) return;
    Scene::Walk walk(*scene_);
    for (size_t i = 0; i < components_.size(); ++i)
        if (auto* s = dynamic_cast<Script*>(components_[i].get()); s && s->awoken() && !s->dead_)
            s->OnTriggerEnter2D(other);
}

SceneObject* SceneObject::Find(std::string_view path) {
    return CurrentScene().FindObject(path);
}

}  // namespace engine

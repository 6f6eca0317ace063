#pragma once
// Component -> Behaviour (enabled) -> Script (the lifecycle hooks).
//
// Lifecycle of a Script, in order:
//   Awake      once, when it is on an active object (at AddComponent, or when the object
//              first becomes active in the hierarchy; inside a BuildScope, at its end)
//   OnEnable   after Awake and at every re-activation / re-enable
//   Start      once, at the frame's start step, before its first Update (active and enabled)
//   FixedUpdate, Update, LateUpdate   every frame while active and enabled
//   OnDisable  on deactivation, on disable, and before destruction
//   OnDestroy  once, at destruction, if it was ever awoken
// Deactivating the object stops every routine of its scripts; disabling one script does not.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class SceneObject;
class Transform;
class Scene;
class BoxCollider2D;

class Component : public Object {
  public:
    // The object this component sits on; set before any hook runs (not in constructors).
    SceneObject* sceneObject() const { return object_; }
    Transform* transform() const;
    const std::string& name() const;  // the object's name

    // Same as the object's queries (definitions in scene_object.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Destroy() was called on it or its object, or it is being torn down.
    bool destroyed() const { return destroyMarked_; }

  protected:
    Component() = default;

  private:
    friend class SceneObject;
    friend class Scene;
    friend class Behaviour;
    friend class Script;
    SceneObject* object_ = nullptr;
    bool destroyMarked_ = false;
    bool dead_ = false;  // torn down; its memory goes when the current walk ends
};

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    // Turns OnEnable / OnDisable on scripts; routines keep running either way.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

  private:
    friend class Scene;
    friend class SceneObject;
    bool enabled_ = true;
};

class Script : public Behaviour {
  public:
    // Runs the routine at once up to its first wait; it then belongs to this script and
    // ends when it returns, is stopped, the object is deactivated, or the script dies.
    // Starting on an inactive object logs an error and returns the zero handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // A call after `seconds` of game time (and every `repeatRate` seconds after that).
    // Invokes run on while the object is inactive and end with the script.
    void Invoke(std::function<void()> fn, float seconds);
    void InvokeRepeating(std::function<void()> fn, float seconds, float repeatRate);
    void CancelInvoke();
    bool IsInvoking() const;

    // Answers SendMessage(name) on this script's object. A later answer for the same name
    // replaces the earlier one.
    void OnMessage(std::string name, std::function<void()> fn);
    void OnMessage(std::string name, std::function<void(float)> fn);  // gets the argument
    bool Answers(std::string_view name) const;

    // Where a script is in its life; it only ever moves down this list (a script waiting
    // for a build scope on an object that is inactive when the scope closes goes back to
    // Made).
    enum class Stage : uint8_t {
        Made,      // added; Awake waits for its object to be active
        Waiting,   // Awake waits for the build scope to close
        Awoken,    // Awake ran; Start waits for the frame's start step
        Started,   // Start ran: it takes part in every phase
        TornDown,  // being destroyed: OnDisable and OnDestroy delivered, nothing more runs
    };
    Stage stage() const { return stage_; }
    bool awoken() const { return stage_ == Stage::Awoken || stage_ == Stage::Started; }
    bool started() const { return stage_ == Stage::Started; }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(BoxCollider2D& other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    // Lower runs first within each phase; equal orders run in creation order.
    // Read once, when the script is added.
    virtual int ExecutionOrder() const { return 0; }

  private:
    friend class Scene;
    friend class SceneObject;
    friend class Engine;
    friend class Behaviour;

    bool Receive(std::string_view name, float arg);

    Stage stage_ = Stage::Made;
    bool enabledActive_ = false;  // OnEnable delivered, OnDisable not yet
    int order_ = 0;
    uint64_t sequence_ = 0;
    std::vector<std::pair<std::string, std::function<void(float)>>> messages_;
};

}  // namespace engine

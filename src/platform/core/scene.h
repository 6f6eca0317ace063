#pragma once
// Scene: owns every scene object and drives the per-frame phases over its scripts.
//
// Destruction: Destroy() only marks; marked objects and components are removed at the end
// of the frame (repeating while removals cause more). DestroyImmediate removes at once,
// except while lifecycle calls are being walked: then it takes effect when the walk ends.
// Removing an object removes its children and components; their routines and tweens end.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_object.h"

namespace engine {

class Engine;

class Scene {
  public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    // A new active object with a plain Transform, last child of `parent` (or a root).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    // The same with a transform of the caller's type (RectTransform for UI objects).
    SceneObject* CreateObjectWith(std::unique_ptr<Transform> transform, std::string name,
                                  Transform* parent = nullptr);

    void Destroy(Object* target);
    void Destroy(Object* target, float delaySeconds);  // game time
    void DestroyImmediate(Object* target);

    const std::vector<Transform*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // First T on an active object, in hierarchy order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* root : roots_)
            if (T* t = root->sceneObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* root : roots_) {
            auto found = root->sceneObject()->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }
    // An active object by name anywhere (hierarchy order), or by path "a/b" from a root.
    SceneObject* FindObject(std::string_view nameOrPath) const;

    // While a walk is open, removals are held back and applied when the outermost ends.
    class Walk {
      public:
        explicit Walk(Scene& scene);
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

      private:
        Scene& scene_;
    };

    // While a build scope is open, new scripts wait for Awake/OnEnable until the outermost
    // scope closes (so a prefab's builder can set fields first, as a loaded scene would).
    class BuildScope {
      public:
        explicit BuildScope(Scene& scene);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

      private:
        Scene& scene_;
    };

    // The frame's phases (called by Engine::Tick).
    void RunStart();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();  // end of frame: due delayed destroys, then marked ones
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    void DestroyAll();  // tears the whole tree down (engine shutdown)

  private:
    friend class SceneObject;
    friend class Transform;
    friend class Behaviour;

    struct Listed {
        Script* script;
        int order;
        uint64_t sequence;
    };
    struct Delayed {
        ObjectId target;
        double due;
    };

    SceneObject* Adopt(std::unique_ptr<SceneObject> obj, Transform* parent);
    void OnScriptAdded(Script* s);
    void RefreshScript(Script* s);  // Awake/OnEnable/OnDisable to match the object's state
    void RefreshSubtree(SceneObject* top);
    void Propagate(SceneObject* top);  // after SetActive or a parent change
    void MergePending();
    template <class F>
    void RunPhase(F&& call);

    void Request(Object* target);  // queue a removal for the end of the walk / frame
    void Remove(ObjectId target);  // hooks, then free (outside walks only)
    void RemoveObject(SceneObject* obj);
    void RemoveComponent(Component* c);
    // OnDisable, then OnDestroy (for the awoken ones), then their routines and invokes end.
    void TearDownScripts(const std::vector<Script*>& dying);
    void FreeObject(SceneObject* obj);
    void FlushImmediate();

    Engine& engine_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Transform*> roots_;
    std::vector<Listed> scripts_;
    std::vector<Script*> pendingScripts_;
    std::vector<ObjectId> deferredAwake_;  // scripts waiting for a build scope
    std::vector<ObjectId> marked_;
    std::vector<ObjectId> immediate_;
    std::vector<Delayed> delayed_;
    uint64_t nextSequence_ = 1;
    int walkDepth_ = 0;
    int buildDepth_ = 0;
    bool scriptsDirty_ = false;
};

// Free functions over the current engine's scene.
SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
void Destroy(Object* target);
void Destroy(Object* target, float delaySeconds);
void DestroyImmediate(Object* target);
SceneObject* FindObject(std::string_view nameOrPath);
Scene& CurrentScene();
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return CurrentScene().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return CurrentScene().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine

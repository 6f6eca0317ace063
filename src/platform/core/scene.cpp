/*
 * Owns the scene's objects and drives the life of their scripts: waking, enabling, the per-frame
 * phases and teardown. New scripts wait in pendingScripts_ until the next phase merges them into a
 * list sorted by execution order, then creation. Hooks may create, switch and destroy objects, so
 * the code that calls them holds a Walk; while one is open DestroyImmediate only marks its target
 * dead, and the outermost Walk frees it on closing. Destroy queues ids for FlushDestroyed instead.
 * Both ways meet in Remove, which runs the OnDisable and OnDestroy hooks before freeing.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// Lists a parent before its children; RemoveObject reads the list backwards to free children
// before their parents.
void CollectSubtree(SceneObject* top, std::vector<SceneObject*>& out) {
    out.push_back(top);
    for (Transform* child : top->transform()->children()) CollectSubtree(child->sceneObject(), out);
}

template <class T>
T* Live(ObjectId id) {
    return dynamic_cast<T*>(Object::Resolve(id));
}

}  // namespace

Scene::Scene(Engine& engine) : engine_(engine) {}

// Teardown calls into the engine's routines and tweens, so as long as objects remain both have to
// outlive the scene.
Scene::~Scene() {
    DestroyAll();
}

// ---- walks and build scopes ------------------------------------------------------------

Scene::Walk::Walk(Scene& scene) : scene_(scene) {
    ++scene_.walkDepth_;
}

Scene::Walk::~Walk() {
    // The depth is already 0 when the flush starts, so hooks run by it open an outermost walk of
    // their own and can trigger a further flush.
    if (--scene_.walkDepth_ == 0 && !scene_.immediate_.empty()) scene_.FlushImmediate();
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.buildDepth_;
}

Scene::BuildScope::~BuildScope() {
    if (--scene_.buildDepth_ > 0) return;
    // Only the outermost scope gets here. The list is taken out first since an Awake below may
    // open a new scope and fill deferredAwake_ again.
    auto waiting = std::move(scene_.deferredAwake_);
    scene_.deferredAwake_.clear();
    Walk walk(scene_);
    for (ObjectId id : waiting)
        if (auto* s = Live<Script>(id)) {
            // Back to Made, so that a script whose object is still inactive is queued again by a
            // later scope; RefreshScript queues only Made ones.
            if (s->stage_ == Script::Stage::Waiting) s->stage_ = Script::Stage::Made;
            scene_.RefreshScript(s);
        }
}

// ---- creation ----------------------------------------------------------------------------

SceneObject* Scene::CreateObject(std::string name, Transform* parent) {
    return CreateObjectWith(std::make_unique<Transform>(), std::move(name), parent);
}

SceneObject* Scene::CreateObjectWith(std::unique_ptr<Transform> transform, std::string name,
                                     Transform* parent) {
    if (!transform) transform = std::make_unique<Transform>();
    auto obj =
        std::make_unique<SceneObject>(SceneKey{}, *this, std::move(transform), std::move(name));
    return Adopt(std::move(obj), parent);
}

SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> owned, Transform* parent) {
    SceneObject* obj = owned.get();
    obj->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    Transform* t = obj->transform_;
    t->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(t);
    if (parent) {
        SceneObject* p = parent->sceneObject();
        obj->activeInHierarchy_ = p->activeInHierarchy_;
        // A child of a dying parent is born dead: its scripts do not wake, and RemoveObject's next
        // round picks it up.
        obj->dead_ = p->dead_;
    }
    return obj;
}

void Scene::OnScriptAdded(Script* s) {
    s->order_ = s->ExecutionOrder();
    s->sequence_ = nextSequence_++;
    pendingScripts_.push_back(s);
    RefreshScript(s);
}

void Scene::MergePending() {
    if (pendingScripts_.empty()) return;
    size_t mid = scripts_.size();
    // Pending scripts are in creation order; keep only the ones still alive.
    for (Script* s : pendingScripts_) scripts_.push_back({s, s->order_, s->sequence_});
    pendingScripts_.clear();
    // Only the new tail is sorted, then merged: with (0,1) and (10,2) listed as order and
    // sequence, a new (5,3) lands between them. Entries whose script was cleared keep their own
    // copy of both numbers, so the head stays sorted.
    auto before = [](const Listed& a, const Listed& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    };
    std::stable_sort(scripts_.begin() + static_cast<long>(mid), scripts_.end(), before);
    std::inplace_merge(scripts_.begin(), scripts_.begin() + static_cast<long>(mid), scripts_.end(),
                       before);
}

// ---- activation ---------------------------------------------------------------------------

void Scene::RefreshScript(Script* s) {
    using Stage = Script::Stage;
    if (s->dead_ || s->stage_ == Stage::TornDown) return;
    SceneObject* obj = s->object_;
    if (obj->dead_) return;
    const bool unwoken = s->stage_ == Stage::Made || s->stage_ == Stage::Waiting;
    if (unwoken && buildDepth_ > 0) {
        if (s->stage_ == Stage::Made) {
            s->stage_ = Stage::Waiting;
            deferredAwake_.push_back(s->id());
        }
        return;
    }
    Walk walk(*this);
    if (unwoken) {
        if (!obj->activeInHierarchy_) return;
        // The stage moves before the call, so a refresh set off inside Awake does not wake the
        // script twice.
        s->stage_ = Stage::Awoken;
        s->Awake();
    }
    // Computed after Awake, which may have switched off or destroyed the object.
    bool want = obj->activeInHierarchy_ && s->enabled_ && !s->dead_ && !obj->dead_;
    if (want == s->enabledActive_) return;
    // Set before the hook: a hook that flips the state again comes back here and gets the opposite
    // hook, not the same one twice.
    s->enabledActive_ = want;
    if (want)
        s->OnEnable();
    else
        s->OnDisable();
}

// Handles the object's own components only; Propagate calls it for each changed object below.
void Scene::RefreshSubtree(SceneObject* obj) {
    // Index loop: hooks may add components (never remove: removals wait for the walk).
    for (size_t i = 0; i < obj->components_.size(); ++i)
        if (auto* s = dynamic_cast<Script*>(obj->components_[i].get())) RefreshScript(s);
    if (!obj->activeInHierarchy_)
        for (size_t i = 0; i < obj->components_.size(); ++i)
            if (auto* s = dynamic_cast<Script*>(obj->components_[i].get()))
                engine_.routines().StopAll(s);
}

// activeInHierarchy_ is activeSelf_ combined with the parent's flag: switching off a root turns an
// active child off but leaves the child's activeSelf_ alone, which brings it back later. A root
// counts as having an active parent.
void Scene::Propagate(SceneObject* top) {
    // First settle every flag below, then run the hooks of the objects that changed.
    std::vector<SceneObject*> changed;
    auto settle = [&](auto& self, SceneObject* o, bool parentActive) -> void {
        bool now = o->activeSelf_ && parentActive;
        if (now != o->activeInHierarchy_) {
            o->activeInHierarchy_ = now;
            changed.push_back(o);
        }
        for (Transform* c : o->transform_->children_) self(self, c->sceneObject(), now);
    };
    Transform* parent = top->transform_->parent_;
    settle(settle, top, parent ? parent->sceneObject()->activeInHierarchy_ : true);
    if (changed.empty()) return;
    Walk walk(*this);
    for (SceneObject* o : changed)
        if (!o->dead_) RefreshSubtree(o);
}

// ---- phases -------------------------------------------------------------------------------

template <class F>
void Scene::RunPhase(F&& call) {
    MergePending();
    {
        // The inner block closes the walk before the cleanup, because removals flushed at that
        // point may clear entries of scripts_.
        Walk walk(*this);
        // The list does not change during the walk: new scripts wait in pendingScripts_.
        for (size_t i = 0, n = scripts_.size(); i < n; ++i) {
            Script* s = scripts_[i].script;
            if (!s) continue;
            // Checked at each turn, since an earlier script in the same phase may have disabled or
            // killed this one.
            if (s->enabledActive_ && !s->dead_ && !s->object_->dead_) call(s);
        }
    }
    if (scriptsDirty_) {
        std::erase_if(scripts_, [](const Listed& l) { return l.script == nullptr; });
        scriptsDirty_ = false;
    }
}

void Scene::RunStart() {
    RunPhase([](Script* s) {
        // Start runs once and only from here. A script woken later in the frame is passed over by
        // the update phases until the next RunStart.
        if (s->stage_ == Script::Stage::Awoken) {
            s->stage_ = Script::Stage::Started;
            s->Start();
        }
    });
}

void Scene::RunFixedUpdate() {
    RunPhase([](Script* s) {
        if (s->started()) s->FixedUpdate();
    });
}

void Scene::RunUpdate() {
    RunPhase([](Script* s) {
        if (s->started()) s->Update();
    });
}

void Scene::RunLateUpdate() {
    RunPhase([](Script* s) {
        if (s->started()) s->LateUpdate();
    });
}

void Scene::BroadcastPause(bool paused) {
    // Does not ask for started(): an enabled script can hear this before its Start.
    RunPhase([paused](Script* s) { s->OnApplicationPause(paused); });
}

void Scene::BroadcastQuit() {
    RunPhase([](Script* s) { s->OnApplicationQuit(); });
}

// ---- destruction --------------------------------------------------------------------------

void Scene::Destroy(Object* target) {
    if (!target) return;
    if (auto* obj = dynamic_cast<SceneObject*>(target)) {
        if (obj->destroyMarked_) return;
        obj->destroyMarked_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->destroyMarked_) return;
        c->destroyMarked_ = true;
    }
    // Nothing is switched off yet: the target keeps running until FlushDestroyed. The mark above
    // keeps a second Destroy from queueing it again.
    marked_.push_back(target->id());
}

void Scene::Destroy(Object* target, float delaySeconds) {
    if (!target) return;
    if (delaySeconds <= 0) return Destroy(target);
    // Due in the engine's time: a delay of 3 asked for at 2.0 falls due at 5.0. The target is not
    // marked, so an earlier Destroy still works.
    delayed_.push_back({target->id(), engine_.time().time + delaySeconds});
}

void Scene::DestroyImmediate(Object* target) {
    if (!target) return;
    if (walkDepth_ == 0) return Remove(target->id());
    // Inside a walk: gone for every later call of the walk, freed when it ends.
    if (auto* obj = dynamic_cast<SceneObject*>(target)) {
        std::vector<SceneObject*> below;
        CollectSubtree(obj, below);
        // The whole subtree is flagged, because RunPhase looks only at a script's own object, not
        // at its parents.
        for (SceneObject* o : below) o->dead_ = true;
        obj->destroyMarked_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) return Request(target);  // refused there with a log
        c->dead_ = true;
        c->destroyMarked_ = true;
    }
    immediate_.push_back(target->id());
}

void Scene::Request(Object* target) {
    immediate_.push_back(target->id());
}

void Scene::FlushImmediate() {
    // Removal hooks may queue more, hence the loop; ids make a target that went with an earlier
    // one a no-op.
    while (!immediate_.empty()) {
        auto batch = std::move(immediate_);
        immediate_.clear();
        for (ObjectId id : batch) Remove(id);
    }
}

void Scene::Remove(ObjectId id) {
    Object* o = Object::Resolve(id);
    if (!o) return;
    if (auto* obj = dynamic_cast<SceneObject*>(o))
        RemoveObject(obj);
    else if (auto* c = dynamic_cast<Component*>(o))
        RemoveComponent(c);
}

void Scene::TearDownScripts(const std::vector<Script*>& dying) {
    // Every OnDisable before any OnDestroy, so a dying script never hears from a sibling
    // that is already destroyed.
    Walk walk(*this);
    std::vector<bool> woke;
    woke.reserve(dying.size());
    for (Script* s : dying) {
        // Remembered here because the stage is overwritten next; a script that never woke gets no
        // OnDestroy.
        woke.push_back(s->awoken());
        // TornDown makes RefreshScript ignore the script from now on, so no hook can enable it
        // again.
        s->stage_ = Script::Stage::TornDown;
        if (s->enabledActive_) {
            s->enabledActive_ = false;
            s->OnDisable();
        }
        engine_.routines().StopAll(s);
    }
    for (size_t i = 0; i < dying.size(); ++i) {
        Script* s = dying[i];
        if (woke[i]) s->OnDestroy();
        // OnDestroy may have started routines or invokes: they end with it.
        engine_.routines().StopAll(s);
        engine_.routines().CancelInvokes(s);
    }
}

void Scene::RemoveObject(SceneObject* top) {
    ObjectId topId = top->id();
    // Hooks may create children under the dying tree; go round until none is new.
    for (;;) {
        // The walk that TearDownScripts closes may have flushed a removal of top itself, so it is
        // looked up again by id.
        top = Live<SceneObject>(topId);
        if (!top) return;
        std::vector<SceneObject*> below;
        CollectSubtree(top, below);
        std::vector<Script*> fresh;
        for (SceneObject* o : below) {
            o->destroyMarked_ = true;
            o->dead_ = true;
            for (auto& c : o->components_)
                if (auto* s = dynamic_cast<Script*>(c.get());
                    s && s->stage_ != Script::Stage::TornDown)
                    fresh.push_back(s);
        }
        if (fresh.empty()) break;
        TearDownScripts(fresh);
    }
    std::vector<SceneObject*> below;
    CollectSubtree(top, below);
    auto& siblings = top->transform_->siblings();
    siblings.erase(std::find(siblings.begin(), siblings.end(), top->transform_));
    for (auto it = below.rbegin(); it != below.rend(); ++it) FreeObject(*it);
}

void Scene::FreeObject(SceneObject* obj) {
    engine_.tweens().Stop(obj->id());
    for (auto& c : obj->components_)
        if (auto* s = dynamic_cast<Script*>(c.get())) {
            // Unlist it; the phase walks never run while objects are freed.
            for (Listed& l : scripts_)
                if (l.script == s) {
                    l.script = nullptr;
                    scriptsDirty_ = true;
                    break;
                }
            std::erase(pendingScripts_, s);
        }
    size_t slot = obj->slot_;
    std::unique_ptr<SceneObject> owned = std::move(objects_[slot]);
    // The last object fills the gap: freeing slot 1 of 5 moves slot 4 to slot 1, and its slot_ has
    // to follow.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
    owned.reset();
}

void Scene::RemoveComponent(Component* c) {
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Can't destroy the Transform of '" + c->name() +
                   "': destroy the object instead");
        c->destroyMarked_ = false;
        return;
    }
    ObjectId id = c->id();
    if (auto* s = dynamic_cast<Script*>(c); s && s->stage_ != Script::Stage::TornDown)
        TearDownScripts({s});
    // c may have been freed when the teardown's walk closed.
    c = Live<Component>(id);
    if (!c) return;
    SceneObject* obj = c->object_;
    if (auto* s = dynamic_cast<Script*>(c)) {
        for (Listed& l : scripts_)
            if (l.script == s) {
                l.script = nullptr;
                scriptsDirty_ = true;
                break;
            }
        std::erase(pendingScripts_, s);
    }
    auto it = std::find_if(obj->components_.begin(), obj->components_.end(),
                           [c](const auto& p) { return p.get() == c; });
    std::unique_ptr<Component> owned = std::move(*it);
    obj->components_.erase(it);
    owned.reset();
}

void Scene::FlushDestroyed() {
    double now = engine_.time().time;
    for (size_t i = 0; i < delayed_.size();) {
        if (delayed_[i].due <= now + 1e-5) {
            if (Object* o = Object::Resolve(delayed_[i].target)) Destroy(o);
            // The last entry moves into this place, so i stays and looks at it next.
            delayed_[i] = delayed_.back();
            delayed_.pop_back();
        } else {
            ++i;
        }
    }
    // OnDestroy hooks may call Destroy; such targets go in this same flush.
    while (!marked_.empty()) {
        auto batch = std::move(marked_);
        marked_.clear();
        for (ObjectId id : batch) Remove(id);
    }
}

void Scene::DestroyAll() {
    // Hooks may create new roots while the old ones go. The 64 rounds bound a hook that creates
    // one each time.
    for (int round = 0; round < 64 && !roots_.empty(); ++round) {
        std::vector<ObjectId> ids;
        for (Transform* r : roots_) ids.push_back(r->sceneObject()->id());
        for (ObjectId id : ids) Remove(id);
    }
    marked_.clear();
    delayed_.clear();
    immediate_.clear();
}

// ---- queries ------------------------------------------------------------------------------

SceneObject* Scene::FindObject(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        // "Car/Wheel" splits into root "Car" and rest "Wheel". Several roots may share a name, so
        // a failed one does not end the search.
        size_t slash = nameOrPath.find('/');
        std::string_view first = nameOrPath.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? "" : nameOrPath.substr(slash + 1);
        for (Transform* r : roots_) {
            SceneObject* o = r->sceneObject();
            if (o->name != first || !o->activeInHierarchy_ || o->dead_) continue;
            Transform* t = r->Find(rest);
            if (t && t->sceneObject()->activeInHierarchy_) return t->sceneObject();
        }
        return nullptr;
    }
    auto search = [&](auto& self, Transform* t) -> SceneObject* {
        SceneObject* o = t->sceneObject();
        // Depth first, parents before children; an inactive or dead object hides its whole
        // subtree.
        if (!o->activeInHierarchy_ || o->dead_) return nullptr;
        if (o->name == nameOrPath) return o;
        for (Transform* c : t->children_)
            if (SceneObject* found = self(self, c)) return found;
        return nullptr;
    };
    for (Transform* r : roots_)
        if (SceneObject* found = search(search, r)) return found;
    return nullptr;
}

// ---- free functions -----------------------------------------------------------------------

Scene& CurrentScene() {
    return Engine::Current().scene();
}
SceneObject* CreateObject(std::string name, Transform* parent) {
    return CurrentScene().CreateObject(std::move(name), parent);
}
void Destroy(Object* target) {
    CurrentScene().Destroy(target);
}
void Destroy(Object* target, float delaySeconds) {
    CurrentScene().Destroy(target, delaySeconds);
}
void DestroyImmediate(Object* target) {
    CurrentScene().DestroyImmediate(target);
}
SceneObject* FindObject(std::string_view nameOrPath) {
    return CurrentScene().FindObject(nameOrPath);
}

}  // namespace engine

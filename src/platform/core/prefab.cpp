/*
 * Builds object trees from registered builders. Resources checks paths and reports errors, then
 * stores and finds prefabs in the current engine's registry; Instantiate runs the builder inside a
 * build scope of the current scene. Failure travels as an empty prefab and ends as a null object,
 * so callers must check the result.
 */
#include "platform/core/prefab.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/resource_path.h"
#include "platform/core/scene.h"

namespace engine {

Prefab::Prefab(std::string name, Builder builder)
    : name_(std::move(name)), builder_(std::move(builder)) {}

SceneObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab.valid()) {
        // Load has already logged a missing path, so a failed InstantiateFrom does not report it
        // twice.
        if (!prefab.reported_)
            Log::Error("Can't instantiate the prefab '" + prefab.name_ + "': it is empty");
        return nullptr;
    }
    // Scripts of the copy wake once the builder has set every field, as for a loaded scene.
    Scene::BuildScope scope(CurrentScene());
    return prefab.builder_(parent);
}

SceneObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
    // Placed before its scripts wake, so Awake already sees the final position.
    Scene::BuildScope scope(CurrentScene());
    SceneObject* copy = Instantiate(prefab, parent);
    if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
    return copy;
}

void Resources::Register(std::string path, Prefab prefab) {
    if (!IsSafeResourcePath(path)) {
        Log::Error("Refused the resource path '" + path + "': it must be relative, without '..'");
        return;
    }
    // Must come before path is moved from in the next statement.
    if (prefab.name_.empty()) prefab.name_ = path;
    Engine::Current().prefabs().Register(std::move(path), std::move(prefab));
}

void Resources::Register(std::string path, Prefab::Builder builder) {
    // Copied first because path is moved away in the call below.
    std::string name = path;
    Register(std::move(path), Prefab(std::move(name), std::move(builder)));
}

Prefab Resources::Load(std::string_view path) {
    Prefab missing;
    missing.name_ = std::string(path);
    missing.reported_ = true;
    if (!IsSafeResourcePath(path)) {
        Log::Error("Refused the resource path '" + missing.name_ +
                   "': it must be relative, without '..'");
        return missing;
    }
    // Returns a copy, so replacing the registered prefab later does not alter one already loaded.
    if (const Prefab* found = Engine::Current().prefabs().Find(path)) return *found;
    Log::Error("Resource not found: '" + missing.name_ + "'");
    return missing;
}

bool Resources::Has(std::string_view path) {
    return IsSafeResourcePath(path) && Engine::Current().prefabs().Find(path) != nullptr;
}

SceneObject* Resources::InstantiateFrom(std::string_view path, Transform* parent) {
    return Instantiate(Load(path), parent);
}

void PrefabRegistry::Register(std::string path, Prefab prefab) {
    prefabs_.insert_or_assign(std::move(path), std::move(prefab));
}

const Prefab* PrefabRegistry::Find(std::string_view path) const {
    // The map's transparent comparison finds a string_view without building a string.
    auto it = prefabs_.find(path);
    return it == prefabs_.end() ? nullptr : &it->second;
}

}  // namespace engine

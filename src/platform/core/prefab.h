#pragma once
// Prefab: a named builder of an object tree. "Copying the template" is Instantiate, which
// builds a fresh copy inside a BuildScope (its scripts wake once the whole copy is built).
// Resources: prefabs registered by resource path ("Obstacle/3", "NPC/1", "Gem").

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace engine {

class SceneObject;
class Transform;

class Prefab {
  public:
    using Builder = std::function<SceneObject*(Transform* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder);

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(builder_); }
    explicit operator bool() const { return valid(); }

  private:
    friend SceneObject* Instantiate(const Prefab&, Transform*);
    friend class Resources;
    std::string name_;
    Builder builder_;
    bool reported_ = false;  // a missing resource already logged its error
};

// Builds a copy under `parent` (null: a root). An empty prefab logs an error (unless its
// missing resource was already reported) and yields null.
SceneObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
// The same, then places the copy at a world position and rotation.
SceneObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation,
                         Transform* parent = nullptr);

// Registry of the current engine.
class Resources {
  public:
    // Refuses (logs) unsafe paths; a second Register of a path replaces the first.
    static void Register(std::string path, Prefab prefab);
    static void Register(std::string path, Prefab::Builder builder);
    // The prefab at `path`; when missing or unsafe, logs one error naming the path and
    // returns an empty prefab (which Instantiate turns into null without logging again).
    static Prefab Load(std::string_view path);
    static bool Has(std::string_view path);
    static SceneObject* InstantiateFrom(std::string_view path, Transform* parent = nullptr);
};

// Storage behind Resources, owned by the Engine.
class PrefabRegistry {
  public:
    void Register(std::string path, Prefab prefab);
    const Prefab* Find(std::string_view path) const;
    void Clear() { prefabs_.clear(); }

  private:
    std::map<std::string, Prefab, std::less<>> prefabs_;
};

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <typeinfo>

#include "toolkit/cached_behaviour.h"

namespace lumen {

// The fully qualified class name the pool files copies under ("lumen::SoundObject").
std::string PoolClassName(const std::type_info& type);
template <class T>
std::string PoolClassName() {
    return PoolClassName(typeid(T));
}

// A copy kept by ObjectPooler. The pool hands it out with Activate() and takes it back with
// Deactivate(); its user never switches the object off itself.
class PoolableObject : public CachedBehaviour {
  public:
    // Handed out and not returned yet.
    bool isActive = false;
    // Called once when the copy is returned, then cleared.
    std::function<void(PoolableObject*)> OnDeactivate;
    // The template's key, trimmed of surrounding blanks.
    std::string Key;

    // Runs when the copy is handed out / returned.
    virtual void Init() = 0;
    virtual void CleanUp() = 0;

    // Activates the object, runs Init, marks the copy handed out.
    void Activate();
    // Marks it free, calls OnDeactivate and CleanUp, puts it back under the pooler (world
    // position kept) and deactivates its object.
    void Deactivate();

  protected:
    // Warns when the object was switched off while still handed out. Derived classes that
    // override it call this one.
    void OnDisable() override;
};

}  // namespace lumen

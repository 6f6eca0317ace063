/*
 * Switches a pooled copy between handed out and free, keeping isActive in step so that OnDisable
 * can tell a return through Deactivate from a direct SetActive(false), and turns type names into
 * readable ones.
 */
#include "toolkit/poolable_object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/log.h"
#include "toolkit/object_pooler.h"

namespace lumen {

std::string PoolClassName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void PoolableObject::Activate() {
    sceneObject()->SetActive(true);
    Init();
    isActive = true;
}

void PoolableObject::Deactivate() {
    // Cleared before the SetActive(false) below; otherwise OnDisable would report this regular
    // return as misuse.
    isActive = false;
    if (OnDeactivate) {
        // Moved out first: the callback may hand the copy out again and set a new one.
        auto callback = std::move(OnDeactivate);
        OnDeactivate = nullptr;
        callback(this);
    }
    CleanUp();
    if (ObjectPooler* pooler = ObjectPooler::Instance()) {
        if (transform()->parent() != pooler->transform())
            transform()->SetParent(pooler->transform(), true);
    }
    sceneObject()->SetActive(false);
    OnDeactivate = nullptr;
}

void PoolableObject::OnDisable() {
    if (!sceneObject()->activeInHierarchy() && isActive)
        engine::Log::Error("DONT CALL SETACTIVE ON POOLABLE OBJECTS!!!");
}

}  // namespace lumen

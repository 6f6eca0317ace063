#pragma once

#include <string>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "toolkit/cached_behaviour.h"

namespace lumen {

// The class name of T without its namespace, for log lines ("AdManager").
std::string ShortClassName(const char* mangledName);

// Base of the once-per-game services, reached as T::Instance(). The storage is per T: every
// service has its own registered object and its own "Init has run" flag.
//
// The base steps are the Awake, OnApplicationQuit and OnDestroy hooks below. A service that
// declares its own hook for one of these moments replaces the base step (and calls it only
// where it wants duplicate protection, as the ad manager and analytics do).
template <class T>
class SceneSingleton : public CachedBehaviour {
  public:
    // The registered service. When none is registered (or it was destroyed), the first active
    // T of the scene is registered and, if Init has not run since the last destruction, Init
    // runs on it. None when the scene has no active T; nothing is created.
    static T* Instance() {
        if (T* registered = _instance.get()) return registered;
        engine::Engine* engine = engine::Engine::TryCurrent();
        if (!engine) return nullptr;
        _instance = engine->scene().template FindObjectOfType<T>();
        T* found = _instance.get();
        if (!found) return nullptr;
        if (!_isInitialized) {
            _isInitialized = true;
            static_cast<SceneSingleton<T>*>(found)->Init();
        }
        return found;
    }

    // Whether Init has run for the registered object (cleared when it is destroyed).
    static bool IsInitialized() { return _isInitialized; }

    // Offered to callers; the game neither sets nor reads it.
    static bool isTemporaryInstance() { return _isTemporaryInstance; }
    static void setTemporaryInstance(bool value) { _isTemporaryInstance = value; }

  protected:
    // The service's one-time set-up, run by whichever registers the object first.
    virtual void Init() {}

    // Base creation step: registers this object, or, when another one is registered already,
    // logs an error and removes this component (its object stays). False when it removed
    // itself: the caller must then leave its members alone.
    bool RegisterInstance() {
        T* self = static_cast<T*>(this);
        T* registered = _instance.get();
        if (!registered) {
            _instance = self;
        } else if (registered != self) {
            engine::Log::Error("Another instance of " + ShortClassName(typeid(T).name()) +
                               " is already exist! Destroying self...");
            engine::DestroyImmediate(this);
            return false;
        }
        if (_isInitialized) return true;
        // The game has a single scene and never loads another, so there is nothing to
        // survive: the object lives as long as the scene.
        _isInitialized = true;
        static_cast<SceneSingleton<T>*>(_instance.get())->Init();
        return true;
    }

    void Awake() override { RegisterInstance(); }

    void OnApplicationQuit() override { _instance.Reset(); }

    void OnDestroy() override { _isInitialized = false; }

  private:
    inline static engine::Ref<T> _instance;
    inline static bool _isInitialized = false;
    inline static bool _isTemporaryInstance = false;
};

}  // namespace lumen

#pragma once
// Engine: owns the scene, time, the random generator, the wall clock, routines, tweens,
// prefab resources and the frame systems, and runs one frame per Tick. While an Engine
// exists it is Engine::Current(), the one service locator of the engine layer.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/frame_system.h"
#include "platform/core/prefab.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"

namespace engine {

class Backend;

class Engine {
  public:
    // The backend is not owned and may be null (plain unit tests).
    explicit Engine(Backend* backend = nullptr, uint64_t seed = 0x5eed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // aborts with a message when there is none
    static Engine* TryCurrent() { return current_; }

    // One frame of `unscaledDt` seconds:
    // 1 time; 2-3 systems' BeginFrame (input, event system); 4 Start; 5 fixed steps
    // (FixedUpdate, then systems' AfterFixedStep) as many as are due; 6 Update;
    // 7 routines waiting for seconds / the next frame / a condition, and invokes;
    // 8 tweens, systems' Animate, LateUpdate; 9 systems' Render, end-of-frame routines,
    // systems' EndFrame, deferred destruction.
    void Tick(float unscaledDt = 1.0f / 60.0f);

    // Not owned; must outlive the engine or be removed first.
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);
    // Owned by the engine from here on.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        ownedSystems_.push_back(std::move(system));
        AddSystem(raw);
        return raw;
    }

    // The first added system of type T, or null (a handful of systems: a short scan).
    template <class T>
    T* FindSystem() const {
        for (FrameSystem* s : systems_)
            if (T* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // OnApplicationPause(paused) to every active script (only on a change).
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // OnApplicationQuit to every active script, once; the main loop reads quitRequested().
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    Scene& scene() { return *scene_; }
    TimeState& time() { return time_; }
    RandomGenerator& random() { return random_; }
    WallClock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    TweenRunner& tweens() { return tweens_; }
    PrefabRegistry& prefabs() { return prefabs_; }
    Backend* backend() const { return backend_; }
    void SetBackend(Backend* backend) { backend_ = backend; }
    double realtimeSinceStartup() const;

  private:
    void SortSystems();

    static Engine* current_;
    Engine* previous_ = nullptr;  // the engine that was current before this one

    Backend* backend_;
    TimeState time_;
    RandomGenerator random_;
    WallClock clock_;
    RoutineScheduler routines_;
    TweenRunner tweens_;
    PrefabRegistry prefabs_;
    std::unique_ptr<Scene> scene_;
    std::vector<FrameSystem*> systems_;
    std::vector<std::unique_ptr<FrameSystem>> ownedSystems_;
    bool systemsDirty_ = false;
    int systemWalks_ = 0;  // removals during a walk leave a null slot
    bool paused_ = false;
    bool quitRequested_ = false;
    double startReal_ = 0;
};

}  // namespace engine

/*
 * Handles an engine's lifetime and runs its frames. Construction makes the engine current and
 * remembers the one before it; Tick makes its engine current again while it runs. Time is advanced
 * first, since every later step reads it, and destroyed objects are flushed last. The system list
 * may change while it is being walked, so sorting and compaction wait until no walk is open.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Engine* Engine::current_ = nullptr;

Engine::Engine(Backend* backend, uint64_t seed)
    : backend_(backend), random_(seed), scene_(std::make_unique<Scene>(*this)) {
    // The scene has been built by now, while the previous engine was still current.
    previous_ = current_;
    current_ = this;
    startReal_ = SteadySeconds();
}

Engine::~Engine() {
    // Scripts' OnDestroy may still read time, routines and tweens: tear the tree down first.
    scene_->DestroyAll();
    routines_.Clear();
    tweens_.Clear();
    scene_.reset();
    ownedSystems_.clear();
    systems_.clear();
    if (current_ == this) current_ = previous_;
}

Engine& Engine::Current() {
    if (!current_) {
        std::fprintf(stderr, "engine: no Engine exists; create one before using the scene\n");
        std::abort();
    }
    return *current_;
}

double Engine::realtimeSinceStartup() const {
    // In virtual mode real time is the sum of the ticks, so it stands still between frames.
    if (clock_.mode() == WallClock::Mode::Virtual) return time_.unscaledTime;
    return SteadySeconds() - startReal_;
}

void Engine::AddSystem(FrameSystem* system) {
    if (!system || std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    systems_.push_back(system);
    systemsDirty_ = true;
}

void Engine::RemoveSystem(FrameSystem* system) {
    auto it = std::find(systems_.begin(), systems_.end(), system);
    if (it == systems_.end()) return;
    if (systemWalks_ > 0)
        *it = nullptr;  // compacted when the walk is over
    else
        systems_.erase(it);
    systemsDirty_ = true;
}

void Engine::SortSystems() {
    // Moving slots during a walk would make it skip or repeat systems. The dirty flag stays set,
    // and the end of the outermost walk sorts instead.
    if (!systemsDirty_ || systemWalks_ > 0) return;
    std::erase(systems_, nullptr);
    // Stable, so systems of equal frameOrder keep the order they were added in.
    std::stable_sort(systems_.begin(), systems_.end(), [](FrameSystem* a, FrameSystem* b) {
        return a->frameOrder() < b->frameOrder();
    });
    systemsDirty_ = false;
}

void Engine::Tick(float unscaledDt) {
    Engine* outer = current_;
    current_ = this;  // the engine being ticked is the one scripts reach
    SortSystems();

    // Walks by index because an added system may reallocate the vector. The counter, not a flag,
    // allows for one walk inside another.
    auto eachSystem = [this](auto&& call) {
        ++systemWalks_;
        // Systems added during the walk join from the next step on.
        for (size_t i = 0, n = systems_.size(); i < n; ++i)
            if (FrameSystem* s = systems_[i]) call(*s);
        --systemWalks_;
        SortSystems();
    };

    // 1 time
    TimeState& t = time_;
    float dt = std::max(unscaledDt, 0.0f);
    t.unscaledDeltaTime = dt;
    // The cap comes before the scale: with a maximum of 0.1 and a scale of 2, a 0.5 second frame
    // advances scaled time by 0.2. Unscaled time takes the full 0.5.
    t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += dt;
    ++t.frameCount;
    clock_.OnFrame(dt);

    // 2-3 input, event system
    eachSystem([](FrameSystem& s) { s.BeginFrame(); });

    // 4 Start
    scene_->RunStart();

    // 5 fixed steps on scaled time
    t.fixedAccumulator += t.deltaTime;
    // The tolerance keeps rounding from delaying a due step: with a step of 0.02, an accumulator
    // of 0.0199995 still runs one. The tiny negative rest is cleared after the loop.
    // fixedDeltaTime must be above zero for the loop to end.
    while (t.fixedAccumulator + 1e-6 >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        scene_->RunFixedUpdate();
        eachSystem([](FrameSystem& s) { s.AfterFixedStep(); });
        t.inFixedStep = false;
    }
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    // 6 Update
    scene_->RunUpdate();

    // 7 routines and invokes
    {
        Scene::Walk walk(*scene_);
        routines_.ResumeWaits();
    }

    // 8 tweens, animation, LateUpdate
    {
        Scene::Walk walk(*scene_);
        tweens_.Advance(t.deltaTime, t.unscaledDeltaTime);
        eachSystem([&](FrameSystem& s) { s.Animate(t.deltaTime, t.unscaledDeltaTime); });
    }
    scene_->RunLateUpdate();

    // 9 render, end of frame, deferred destruction
    eachSystem([](FrameSystem& s) { s.Render(); });
    {
        Scene::Walk walk(*scene_);
        routines_.ResumeEndOfFrame();
    }
    eachSystem([](FrameSystem& s) { s.EndFrame(); });
    scene_->FlushDestroyed();

    current_ = outer ? outer : this;
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    scene_->BroadcastPause(paused);
}

void Engine::Quit() {
    if (quitRequested_) return;
    // Set before the broadcast, so a script that calls Quit from its handler returns at once.
    quitRequested_ = true;
    scene_->BroadcastQuit();
}

}  // namespace engine

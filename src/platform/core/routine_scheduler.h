#pragma once
// The routines and timed invokes of one engine. Scripts reach it through StartCoroutine and
// Invoke; Engine::Tick resumes waits at step 7 and end-of-frame waits at step 9.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class Script;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until };

struct RoutineState {
    uint64_t id = 0;
    Script* owner = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost routine, where a resume continues
    WaitKind wait = WaitKind::None;
    double until = 0;
    int waitFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Script* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Script* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t CountFor(const Script* owner) const;
    size_t size() const { return routines_.size(); }

    void Invoke(Script* owner, std::function<void()> fn, double due, float repeat);
    void CancelInvokes(const Script* owner);
    bool IsInvoking(const Script* owner) const;

    void ResumeWaits();       // step 7: seconds, next frame, wait-until; then invokes
    void ResumeEndOfFrame();  // step 9
    void Clear();             // destroys every frame (engine shutdown)

  private:
    struct Timed {
        Script* owner;
        ObjectId ownerId;
        std::function<void()> fn;
        double due;
        float repeat;  // 0: once
        bool cancelled;
    };

    void Resume(RoutineState& r);
    void Finish(size_t index);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<Timed> invokes_;
    uint64_t nextId_ = 1;
    int walking_ = 0;
    bool dirty_ = false;
};

}  // namespace engine

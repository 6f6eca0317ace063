#pragma once
// Routines: C++20 coroutines that the engine resumes after a wait. Write them as member
// functions of a Script (never capturing lambdas: captures die before the body runs):
//
//   Routine MainPanel::StartRoutine() { co_await WaitForSeconds(0.5f); ... }
//   StartCoroutine(StartRoutine());
//
// A routine may co_await another Routine; the inner one runs to its end first.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

struct RoutineState;

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;         // shared by a routine and the ones it awaits
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    // co_await on a nested routine: runs it until its end, then carries on.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the frame over to the scheduler, which then owns and destroys it.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

  private:
    Handle handle_;
};

// Names one started routine for StopCoroutine; the zero handle is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The waits. Each suspends at least until the next frame's routine step, except
// WaitForEndOfFrame, which resumes after this frame's render.
struct WaitForSeconds {  // scaled game time
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {  // unscaled time: runs on at time scale 0
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {  // checked once a frame, from the next frame on
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine

#include "platform/core/routine.h"

#include <exception>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"

namespace engine {
namespace {

// Marks the wait on the routine's shared state; the scheduler resumes the leaf later.
// A routine that was never started through StartCoroutine has no state: it just stays
// suspended until its Routine object dies.
RoutineState* Waiting(Routine::Handle h, WaitKind kind) {
    RoutineState* s = h.promise().state;
    if (!s) {
        Log::Error("A routine waited without being started by StartCoroutine");
        return nullptr;
    }
    s->leaf = h;
    s->wait = kind;
    s->waitFrame = Engine::Current().time().frameCount;
    return s;
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation && !(p.state && p.state->stopped)) {
        // A nested routine ended: its caller carries on; its frame dies with the caller's
        // co_await expression.
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // The game reports errors as values and the browser build has no exceptions at all; a
    // routine that throws anyway (from a library) ends with its callers, and the game goes on.
    Log::Error("A routine stopped on an exception");
    if (state) state->stopped = true;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = child.promise();
    p.state = parent.promise().state;
    p.continuation = parent;
    if (p.state) p.state->leaf = child;
    return child;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    if (RoutineState* s = Waiting(h, WaitKind::Seconds))
        s->until = Engine::Current().time().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    if (RoutineState* s = Waiting(h, WaitKind::SecondsRealtime))
        s->until = Engine::Current().time().unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Waiting(h, WaitKind::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    Waiting(h, WaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    if (RoutineState* s = Waiting(h, WaitKind::Until)) s->predicate = std::move(predicate);
}

}  // namespace engine

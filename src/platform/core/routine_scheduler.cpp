/*
 * Runs coroutines and timed calls on behalf of scripts. Start takes over a coroutine's frame and
 * runs it to its first wait; the wait records its kind and due time in the shared RoutineState,
 * and ResumeWaits or ResumeEndOfFrame later continues from the innermost routine. Stopping marks
 * an entry but leaves it listed while a walk is on: walking_ counts the nested walks and resumes,
 * dirty_ notes that something has to go, and Compact erases once the count is back at zero. States
 * sit behind unique_ptr, so a reference to one survives routines_ growing.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/engine.h"

namespace engine {
namespace {

// Frame time is summed in floats; a wait due at 0.5 s must not miss the frame that reads
// 0.49999997.
constexpr double kTimeSlack = 1e-5;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Script* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto state = std::make_unique<RoutineState>();
    RoutineState& r = *state;
    r.id = nextId_++;
    r.owner = owner;
    r.root = routine.Release();
    // The coroutine's waits find the state through its promise, so this has to be set before the
    // first resume.
    r.root.promise().state = &r;
    r.leaf = r.root;
    routines_.push_back(std::move(state));
    // Copied out now: a routine that ends without waiting may be freed by Compact below, and r
    // with it.
    RoutineHandle handle{r.id};
    Resume(r);  // runs at once up to its first wait
    if (walking_ == 0) Compact();
    return handle;
}

void RoutineScheduler::Resume(RoutineState& r) {
    if (r.stopped || r.finished || r.running) return;
    r.running = true;
    r.wait = WaitKind::None;
    r.predicate = nullptr;
    ++walking_;
    r.leaf.resume();
    r.running = false;
    if (r.stopped || r.finished) {
        // Stopped from inside itself, or ended: the frame can go now that it is suspended.
        r.stopped = true;
        auto root = r.root;
        r.root = {};
        if (root) root.destroy();
        dirty_ = true;
    }
    --walking_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& r : routines_)
        if (r->id == handle.id) {
            if (r->stopped) return;
            r->stopped = true;
            dirty_ = true;
            // A running routine cannot have its frame destroyed under it; Resume does that once
            // control returns there.
            if (!r->running && r->root) {
                // Destroying the frame runs its locals' destructors, which may call back here.
                auto root = r->root;
                r->root = {};
                ++walking_;
                root.destroy();
                --walking_;
            }
            break;
        }
    if (walking_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Script* owner) {
    // Ids are collected first because Stop may compact routines_ and so invalidate an iterator
    // over it.
    std::vector<uint64_t> ids;
    for (auto& r : routines_)
        if (r->owner == owner && !r->stopped) ids.push_back(r->id);
    for (uint64_t id : ids) Stop(RoutineHandle{id});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& r : routines_)
        if (r->id == handle.id) return !r->stopped && !r->finished;
    return false;
}

size_t RoutineScheduler::CountFor(const Script* owner) const {
    return static_cast<size_t>(std::count_if(
        routines_.begin(), routines_.end(),
        [&](const auto& r) { return r->owner == owner && !r->stopped && !r->finished; }));
}

void RoutineScheduler::Invoke(Script* owner, std::function<void()> fn, double due, float repeat) {
    invokes_.push_back({owner, owner ? owner->id() : ObjectId{}, std::move(fn), due,
                        std::max(repeat, 0.0f), false});
}

void RoutineScheduler::CancelInvokes(const Script* owner) {
    for (Timed& t : invokes_)
        if (t.owner == owner) t.cancelled = true;
    dirty_ = true;
}

bool RoutineScheduler::IsInvoking(const Script* owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Timed& t) { return t.owner == owner && !t.cancelled; });
}

void RoutineScheduler::ResumeWaits() {
    const TimeState& time = Engine::Current().time();
    ++walking_;
    // Routines started during this walk have already run to their first wait.
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineState& r = *routines_[i];
        // A wait begun in this frame is left for a later one: WaitForSeconds(0) begun in frame 10
        // continues in frame 11 at the earliest.
        if (r.stopped || r.finished || r.running || r.waitFrame >= time.frameCount) continue;
        bool due = false;
        switch (r.wait) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Seconds:
                due = time.time + kTimeSlack >= r.until;
                break;
            case WaitKind::SecondsRealtime:
                due = time.unscaledTime + kTimeSlack >= r.until;
                break;
            case WaitKind::Until:
                due = !r.predicate || r.predicate();
                break;
            case WaitKind::None:
            case WaitKind::EndOfFrame:
                break;
        }
        // The predicate may have stopped this very routine.
        if (due && !r.stopped) Resume(r);
    }
    // Counted after the routines ran, so an invoke they added can fire in this step; one added by
    // an invoke waits for the next.
    for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
        if (invokes_[i].cancelled || invokes_[i].due > time.time + kTimeSlack) continue;
        if (!Object::Resolve(invokes_[i].ownerId)) {
            invokes_[i].cancelled = true;
            continue;
        }
        auto fn = invokes_[i].fn;  // the call may add invokes and move the list
        // Moves on from the planned time, not from now, and fires once per step: due 1.0, repeat
        // 0.5, called at 2.2 leaves due at 1.5, so the next step calls again.
        if (invokes_[i].repeat > 0)
            invokes_[i].due += invokes_[i].repeat;
        else
            invokes_[i].cancelled = true;
        dirty_ = true;
        fn();
    }
    --walking_;
    if (walking_ == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++walking_;
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineState& r = *routines_[i];
        // No frame check here, unlike ResumeWaits: a wait begun earlier in this frame ends in this
        // frame.
        if (r.wait == WaitKind::EndOfFrame && !r.stopped && !r.finished && !r.running) Resume(r);
    }
    --walking_;
    if (walking_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // Frame destructors may stop further routines; go round until nothing is left over.
    while (dirty_) {
        dirty_ = false;
        // Keeps a Stop called from a frame's destructor from entering Compact again; it sets
        // dirty_, and the loop goes round.
        ++walking_;
        for (size_t i = 0; i < routines_.size(); ++i) {
            RoutineState& r = *routines_[i];
            if ((r.stopped || r.finished) && r.root && !r.running) {
                auto root = r.root;
                r.root = {};
                root.destroy();
            }
        }
        --walking_;
        std::erase_if(routines_,
                      [](const auto& r) { return (r->stopped || r->finished) && !r->running; });
        std::erase_if(invokes_, [](const Timed& t) { return t.cancelled; });
    }
}

void RoutineScheduler::Clear() {
    // With the count raised, a Stop or Start from a destructor cannot compact the list being
    // walked; the size is read anew so routines added meanwhile are stopped too.
    ++walking_;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& r = *routines_[i];
        r.stopped = true;
        auto root = r.root;
        r.root = {};
        if (root && !r.running) root.destroy();
    }
    --walking_;
    routines_.clear();
    invokes_.clear();
    dirty_ = false;
}

}  // namespace engine

/*
 * Ties components to their object and scripts to the engine's routines. Enabling or disabling a
 * script makes its scene refresh it; coroutines and delayed calls are handed to routines() with
 * the script as owner, which is how they are stopped together later. Messages stay in the script's
 * own list, one entry per name.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace engine {

Transform* Component::transform() const {
    return object_ ? object_->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static because a reference is returned: it must outlive the call when there is no object.
    static const std::string kNone;
    return object_ ? object_->name : kNone;
}

// Setting the same value again does nothing, so the scene refreshes a script only on a real
// change.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (auto* script = dynamic_cast<Script*>(this); script && object_)
        object_->scene().RefreshScript(script);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !dead_;
}

RoutineHandle Script::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!object_ || !object_->activeInHierarchy() || dead_ || destroyed()) {
        Log::Error("Coroutine couldn't be started because the object '" + name() +
                   "' is inactive or destroyed");
        return {};  // the Routine's destructor frees the frame
    }
    return object_->scene().engine().routines().Start(this, std::move(routine));
}

void Script::StopCoroutine(RoutineHandle handle) {
    if (auto* e = Engine::TryCurrent()) e->routines().Stop(handle);
}

void Script::StopAllCoroutines() {
    if (auto* e = Engine::TryCurrent()) e->routines().StopAll(this);
}

// A repeat rate of 0 means a single call.
void Script::Invoke(std::function<void()> fn, float seconds) {
    InvokeRepeating(std::move(fn), seconds, 0);
}

void Script::InvokeRepeating(std::function<void()> fn, float seconds, float repeatRate) {
    if (!fn || !object_) return;
    Engine& e = object_->scene().engine();
    // The due time is absolute: 1.5 seconds asked for at game time 12 comes due at 13.5.
    e.routines().Invoke(this, std::move(fn), e.time().time + seconds, repeatRate);
}

void Script::CancelInvoke() {
    if (auto* e = Engine::TryCurrent()) e->routines().CancelInvokes(this);
}

bool Script::IsInvoking() const {
    auto* e = Engine::TryCurrent();
    return e && e->routines().IsInvoking(this);
}

// Wrapped to ignore the argument, so both kinds of answer share one list and replace each other by
// name.
void Script::OnMessage(std::string name, std::function<void()> fn) {
    OnMessage(std::move(name), std::function<void(float)>([fn = std::move(fn)](float) {
                  if (fn) fn();
              }));
}

void Script::OnMessage(std::string name, std::function<void(float)> fn) {
    for (auto& [n, f] : messages_)
        if (n == name) {
            f = std::move(fn);
            return;
        }
    messages_.emplace_back(std::move(name), std::move(fn));
}

bool Script::Answers(std::string_view name) const {
    for (const auto& [n, f] : messages_)
        if (n == name && f) return true;
    return false;
}

// Runs the answer stored under the name and tells whether there was one; an empty function counts
// as none, as in Answers.
bool Script::Receive(std::string_view name, float arg) {
    for (auto& [n, f] : messages_)
        if (n == name && f) {
            auto call = f;  // the answer may replace itself while it runs
            call(arg);
            return true;
        }
    return false;
}

}  // namespace engine

/*
 * Walks a list of timed actions once, from front to back. Apply runs those that are due, and Run
 * turns each into injected pointer events or a call on the event system, the clock or the engine.
 * The finger's state and last position carry over from one action to the next, so a press can be
 * released many frames later.
 */
#include "game/input_script_player.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/event_system.h"

namespace lumen {

namespace {
// Script times are decimals read from text; a frame that starts a hair before one still
// counts as reaching it.
constexpr double kTimeSlack = 1e-6;
}  // namespace

InputScriptPlayer::InputScriptPlayer(std::vector<InputAction> actions, Inject inject)
    : actions_(std::move(actions)), inject_(std::move(inject)) {}

double InputScriptPlayer::nextTime() const {
    return next_ < actions_.size() ? actions_[next_].at : -1;
}

void InputScriptPlayer::Pointer(engine::BackendEvent::Kind kind, engine::Vec2 at) {
    engine::BackendEvent e{kind};
    e.pointerId = 0;  // the mouse's left button, which is also touch 0
    e.x = at.x;
    e.y = at.y;
    inject_(e);
}

void InputScriptPlayer::Apply(double now, engine::Engine& engine, engine::Vec2 screenScale) {
    // Stops at the first action that is not yet due, so a later entry with an earlier time waits
    // behind it. With the slack, a frame at 0.4999995 s still runs an action set for 0.5 s.
    while (next_ < actions_.size() && actions_[next_].at <= now + kTimeSlack) {
        Run(actions_[next_], engine, screenScale);
        ++next_;
    }
}

void InputScriptPlayer::Run(const InputAction& a, engine::Engine& engine,
                            engine::Vec2 screenScale) {
    using Kind = engine::BackendEvent::Kind;
    // Only taps and presses use this point: with a scale of 2, script position 360, 640 lands on
    // 720, 1280.
    const engine::Vec2 at{a.x * screenScale.x, a.y * screenScale.y};
    switch (a.kind) {
        case InputAction::Kind::Tap:
            // Both gestures share pointer 0, so a held finger is lifted where it rests before the
            // tap puts it down elsewhere.
            if (held_) Pointer(Kind::PointerUp, pointer_);
            Pointer(Kind::PointerDown, at);
            Pointer(Kind::PointerUp, at);
            held_ = false;
            pointer_ = at;
            break;
        case InputAction::Kind::Press:
            // Pressing again while held drags the finger there.
            Pointer(held_ ? Kind::PointerMove : Kind::PointerDown, at);
            held_ = true;
            pointer_ = at;
            break;
        case InputAction::Kind::Release:
            if (!held_) {
                engine::Log::Warning("input line " + std::to_string(a.line) +
                                     ": release without a press");
                break;
            }
            // Lifts the finger where the last press left it; the release's own coordinates are not
            // read.
            Pointer(Kind::PointerUp, pointer_);
            held_ = false;
            break;
        case InputAction::Kind::Click:
            // Clicks bypass the pointer, so a held finger stays held.
            if (engine::EventSystem* events = engine::EventSystem::current()) {
                events->ClickPath(a.path);  // says itself why a click did not happen
            } else {
                engine::Log::Error("input line " + std::to_string(a.line) + ": no UI to click " +
                                   a.path);
            }
            break;
        case InputAction::Kind::Clock:
            engine.clock().Advance(a.shift);
            break;
        case InputAction::Kind::Quit:
            // Does not end the loop in Apply: actions already due after this one still run in the
            // same call.
            engine.Quit();
            break;
    }
}

}  // namespace lumen

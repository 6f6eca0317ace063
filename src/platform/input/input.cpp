/*
 * Turns the backend's events into one settled picture of input per frame and answers queries from
 * it. BeginFrame ends the previous frame's one-frame readings, puts the events through Apply, then
 * builds the touch list and the axes from the result. The static Input functions only read that
 * state, through the current engine's input system. A pointer that ends stays in pointers_ until
 * the next BeginFrame, so its last phase can be seen for one frame.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/engine.h"

namespace engine {

namespace {

// How fast the eased axes follow the keys, in units per second.
constexpr float kAxisSensitivity = 3.0f;

// Without an engine or an input system the readers get an empty state. It is static because they
// are handed a reference to it.
const InputState& State() {
    static const InputState kNone;
    InputSystem* system = InputSystem::Current();
    return system ? system->state() : kNone;
}

bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

// The clamp ends the last step on the target instead of past it: from 0.98 toward 1 with step
// 0.06, min(1.04, 1) gives 1.
float MoveToward(float current, float target, float step) {
    if (current < target) return std::min(current + step, target);
    return std::max(current - step, target);
}

}  // namespace

// --- Input -------------------------------------------------------------------------------

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    // An index outside the list gives a default Touch, whose finger id 0 and phase Began read like
    // a real press, so the count has to be checked first.
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}

// The reference points into the live state, and the next BeginFrame rebuilds the list; copy it to
// keep touches longer.
const std::vector<Touch>& Input::touches() {
    return State().touches;
}

// ValidButton comes first so that a bad number reads false and never indexes past the
// three-element array.
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().buttonDown[button];
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().buttonUp[button];
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().buttonHeld[button];
}

Vec3 Input::mousePosition() {
    return State().mousePosition;
}

bool Input::GetKeyDown(int key) {
    return State().keysDown.contains(key);
}

bool Input::GetKeyUp(int key) {
    return State().keysUp.contains(key);
}

bool Input::GetKey(int key) {
    return State().keysHeld.contains(key);
}

float Input::GetAxis(std::string_view name) {
    if (name == "Horizontal") return State().horizontal;
    if (name == "Vertical") return State().vertical;
    return 0;
}

float Input::GetAxisRaw(std::string_view name) {
    if (name == "Horizontal") return State().horizontalRaw;
    if (name == "Vertical") return State().verticalRaw;
    return 0;
}

float Input::mouseScrollDelta() {
    return State().scrollDelta;
}

// --- InputSystem -------------------------------------------------------------------------

InputSystem* InputSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<InputSystem>() : nullptr;
}

void InputSystem::BeginFrame() {
    Engine& engine = Engine::Current();

    // Last frame's one-frame readings end; lifted fingers leave the list.
    std::fill(std::begin(state_.buttonDown), std::end(state_.buttonDown), false);
    std::fill(std::begin(state_.buttonUp), std::end(state_.buttonUp), false);
    state_.keysDown.clear();
    state_.keysUp.clear();
    state_.scrollDelta = 0;
    changed_.clear();
    std::erase_if(pointers_, [](const auto& entry) { return entry.second.ended; });
    for (auto& [id, p] : pointers_) {
        p.lastFrame = p.position;
        p.began = false;
    }

    events_.clear();
    // events_ is empty at this point, so the swap both brings in the events held back last frame
    // and leaves deferred_ empty for this one.
    events_.swap(deferred_);
    if (Backend* backend = engine.backend()) backend->PollEvents(events_);

    // Once one event of a pointer waits for the next frame, its later ones wait too, so
    // the order of press, move and release is kept.
    std::unordered_set<int> waiting;
    for (const BackendEvent& e : events_) {
        const bool pointerEvent = e.kind == BackendEvent::Kind::PointerDown ||
                                  e.kind == BackendEvent::Kind::PointerUp ||
                                  e.kind == BackendEvent::Kind::PointerMove;
        if (pointerEvent) {
            // A release after this frame's press makes a tap; anything else that changes a
            // pointer's phase a second time waits.
            const bool changesPhase = e.kind != BackendEvent::Kind::PointerMove;
            auto p = pointers_.find(e.pointerId);
            const bool tap = e.kind == BackendEvent::Kind::PointerUp && p != pointers_.end() &&
                             p->second.began && !p->second.ended;
            // Down, up, down, up of pointer 0 in one frame: the first two apply as a tap, the
            // third waits because changed_ holds 0, and the fourth waits because the third does.
            // Next frame the held-back pair makes a second tap.
            if (waiting.contains(e.pointerId) ||
                (changesPhase && !tap && changed_.contains(e.pointerId))) {
                waiting.insert(e.pointerId);
                deferred_.push_back(e);
                continue;
            }
        }
        Apply(e);
    }

    BuildTouches();
    UpdateAxes(engine.time().unscaledDeltaTime);

    // Pause, resume and quit reach the engine only now, when the frame's touches and axes are
    // complete.
    for (const BackendEvent& e : events_) {
        switch (e.kind) {
            case BackendEvent::Kind::Pause:
                engine.SetPaused(true);
                break;
            case BackendEvent::Kind::Resume:
                engine.SetPaused(false);
                break;
            case BackendEvent::Kind::Quit:
                engine.Quit();
                break;
            default:
                break;
        }
    }
}

void InputSystem::Apply(const BackendEvent& e) {
    using Kind = BackendEvent::Kind;
    const Vec2 at{e.x, e.y};
    switch (e.kind) {
        case Kind::PointerDown: {
            state_.mousePosition = at;
            auto found = pointers_.find(e.pointerId);
            if (found != pointers_.end() && !found->second.ended) {
                found->second.position = at;  // already down: a repeated press is a move
                break;
            }
            Pointer p;
            p.position = p.lastFrame = at;
            p.began = true;
            p.order = nextOrder_++;
            pointers_[e.pointerId] = p;
            changed_.insert(e.pointerId);
            if (ValidButton(e.pointerId)) {
                state_.buttonDown[e.pointerId] = true;
                state_.buttonHeld[e.pointerId] = true;
            }
            break;
        }
        case Kind::PointerUp: {
            state_.mousePosition = at;
            auto found = pointers_.find(e.pointerId);
            // A release with no live press is dropped apart from the mouse position, so the real
            // release that follows a pause does not raise buttonUp a second time.
            if (found == pointers_.end() || found->second.ended) break;
            found->second.position = at;
            found->second.ended = true;
            changed_.insert(e.pointerId);
            if (ValidButton(e.pointerId)) {
                state_.buttonUp[e.pointerId] = true;
                state_.buttonHeld[e.pointerId] = false;
            }
            break;
        }
        case Kind::PointerMove: {
            state_.mousePosition = at;
            auto found = pointers_.find(e.pointerId);
            if (found != pointers_.end() && !found->second.ended) found->second.position = at;
            break;
        }
        case Kind::KeyDown:
            // insert reports whether the key was new, so auto-repeat of a held key does not raise
            // keysDown again.
            if (state_.keysHeld.insert(e.key).second) state_.keysDown.insert(e.key);
            break;
        case Kind::KeyUp:
            // A key pressed and released within one frame ends up in keysDown and keysUp but not
            // in keysHeld.
            if (state_.keysHeld.erase(e.key) > 0) state_.keysUp.insert(e.key);
            break;
        case Kind::Wheel:
            state_.scrollDelta += e.wheelY;
            break;
        case Kind::Pause:
            // Fingers held while the game goes to the background are cancelled, not lifted.
            for (auto& [id, p] : pointers_) {
                if (p.ended) continue;
                p.ended = p.canceled = true;
                changed_.insert(id);
                if (ValidButton(id)) {
                    state_.buttonUp[id] = true;
                    state_.buttonHeld[id] = false;
                }
            }
            // Keys are let go too: their releases would arrive while we are away.
            for (int key : state_.keysHeld) state_.keysUp.insert(key);
            state_.keysHeld.clear();
            break;
        case Kind::Resume:
        case Kind::Quit:
            break;
    }
}

void InputSystem::BuildTouches() {
    std::vector<std::pair<unsigned long, Touch>> ordered;
    for (const auto& [id, p] : pointers_) {
        Touch t;
        t.fingerId = id;
        t.position = p.position;
        // A press at x = 10 that moves to 14 in its first frame reports position 14 and delta 0;
        // the next frame measures from 14, so those 4 pixels never show as a delta.
        t.deltaPosition = p.began ? Vec2{} : p.position - p.lastFrame;
        t.tap = p.began && p.ended;
        // The order of the tests ranks the phases: an ending wins over a movement, so a finger
        // that moved and lifted is Ended with a non-zero delta. A press cancelled by a pause in
        // its first frame has tap set but phase Canceled.
        if (t.tap)
            t.phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else if (p.began)
            t.phase = TouchPhase::Began;
        else if (p.canceled)
            t.phase = TouchPhase::Canceled;
        else if (p.ended)
            t.phase = TouchPhase::Ended;
        else if (t.deltaPosition != Vec2{})
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        ordered.emplace_back(p.order, t);
    }
    // pointers_ iterates by id, while press order comes from the growing counter: finger 5 pressed
    // before finger 2 is listed first.
    std::sort(ordered.begin(), ordered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    state_.touches.clear();
    for (const auto& [order, touch] : ordered) state_.touches.push_back(touch);
}

void InputSystem::UpdateAxes(float unscaledDt) {
    auto held = [this](int a, int b) {
        return state_.keysHeld.contains(a) || state_.keysHeld.contains(b);
    };
    auto raw = [&](int negA, int negB, int posA, int posB) {
        return (held(posA, posB) ? 1.0f : 0.0f) - (held(negA, negB) ? 1.0f : 0.0f);
    };
    state_.horizontalRaw = raw(keys::kLeft, 'a', keys::kRight, 'd');
    state_.verticalRaw = raw(keys::kDown, 's', keys::kUp, 'w');

    const float step = kAxisSensitivity * unscaledDt;
    // At 0.02 s a frame the step is 0.06. From 0.5 with the opposite key held, 0.5 * -1 is
    // negative, so the axis drops to 0 and ends at -0.06; with no key held it glides to 0.44.
    auto ease = [step](float current, float target) {
        if (target != 0 && current * target < 0) current = 0;  // a reversal snaps through zero
        return MoveToward(current, target, step);
    };
    state_.horizontal = ease(state_.horizontal, state_.horizontalRaw);
    state_.vertical = ease(state_.vertical, state_.verticalRaw);
}

}  // namespace engine

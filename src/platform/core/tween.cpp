/*
 * Animates scene objects and plain values over time. The static Tween calls find the runner
 * through the target's scene and engine and queue a record there; Advance then walks the records,
 * where Begin captures start values, Step counts time, and Apply writes the eased result and
 * reports it. Callbacks may start or stop tweens in the middle of that walk, so additions wait in
 * a second list and stopped records are only flagged dead. Compact removes the dead and admits the
 * waiting ones once the walk is over. Targets are held by id and resolved again at each use, so a
 * record can outlast its object.
 */
#include "platform/core/tween.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace engine {

// One tween's state. For kinds other than Value, `from` is unset until Begin reads it from the
// object, and Begin also rewrites `to` for rotations. `elapsed` counts within the current pass,
// not since the start. A record marked dead stays in its list until Compact.
struct TweenRunner::Running {
    Kind kind;
    ObjectId target;
    Vec3 to;
    Vec3 from;
    bool spin;  // rotate by: `to` is an offset added to the start angles
    TweenArgs args;
    float delayLeft = 0;
    float elapsed = 0;
    bool begun = false;
    bool forward = true;  // ping-pong direction of the current pass
    bool dead = false;
};

namespace {

// Null when the id resolves to nothing or to an object that is not a SceneObject.
SceneObject* TargetOf(ObjectId id) {
    return dynamic_cast<SceneObject*>(Object::Resolve(id));
}

void Send(const Ref<SceneObject>& target, ObjectId self, const std::string& message, float arg) {
    if (message.empty()) return;
    SceneObject* to = target ? target.get() : TargetOf(self);
    if (to) to->SendMessage(message, arg);
}

Vec3 EaseEach(EaseCurve curve, Vec3 from, Vec3 to, float t) {
    return {Ease::Evaluate(curve, from.x, to.x, t), Ease::Evaluate(curve, from.y, to.y, t),
            Ease::Evaluate(curve, from.z, to.z, t)};
}

// Common entry of the facade calls. A null target has no scene to reach a runner through, so it is
// logged and dropped.
void Launch(TweenRunner::Kind kind, SceneObject* target, Vec3 to, Vec3 from, bool spin,
            TweenArgs args) {
    if (!target) {
        Log::Warning("A tween was started on no object");
        return;
    }
    target->scene().engine().tweens().Add(kind, target, to, from, spin, std::move(args));
}

}  // namespace

// ---- the facade --------------------------------------------------------------------------------

void Tween::MoveTo(SceneObject* target, Vec3 position, TweenArgs args) {
    Launch(TweenRunner::Kind::Move, target, position, {}, false, std::move(args));
}

void Tween::MoveLocalTo(SceneObject* target, Vec3 localPosition, TweenArgs args) {
    args.isLocal = true;
    Launch(TweenRunner::Kind::Move, target, localPosition, {}, false, std::move(args));
}

void Tween::ScaleTo(SceneObject* target, Vec3 localScale, TweenArgs args) {
    Launch(TweenRunner::Kind::Scale, target, localScale, {}, false, std::move(args));
}

void Tween::RotateBy(SceneObject* target, Vec3 turns, TweenArgs args) {
    // The offset is in degrees and may exceed a full circle: 2 turns become 720, which Begin adds
    // to the start angles.
    Launch(TweenRunner::Kind::Rotate, target, turns * 360.0f, {}, true, std::move(args));
}

void Tween::RotateTo(SceneObject* target, Vec3 eulerDegrees, TweenArgs args) {
    Launch(TweenRunner::Kind::Rotate, target, eulerDegrees, {}, false, std::move(args));
}

void Tween::ValueTo(SceneObject* target, float from, float to, TweenArgs args) {
    // The two numbers travel in the x components; Apply eases x alone for this kind.
    Launch(TweenRunner::Kind::Value, target, {to, 0, 0}, {from, 0, 0}, false, std::move(args));
}

void Tween::Stop(SceneObject* target) {
    if (target) target->scene().engine().tweens().Stop(target->id());
}

void Tween::Stop(SceneObject* target, std::string_view name) {
    if (target) target->scene().engine().tweens().Stop(target->id(), name);
}

int Tween::Count(SceneObject* target) {
    return target ? target->scene().engine().tweens().Count(target->id()) : 0;
}

// ---- the runner --------------------------------------------------------------------------------

TweenRunner::TweenRunner() = default;
// Defined here, where Running is complete, because destroying the vectors needs the full type.
TweenRunner::~TweenRunner() = default;

void TweenRunner::Add(Kind kind, SceneObject* target, Vec3 to, Vec3 from, bool spin,
                      TweenArgs args) {
    if (!target) return;
    Running t{kind, target->id(), to, from, spin, std::move(args)};
    // A negative time counts as zero, which finishes a pass in a single step.
    t.args.time = std::max(t.args.time, 0.0f);
    t.delayLeft = std::max(t.args.delay, 0.0f);
    // Callbacks may start tweens while the list is being walked: those wait for the next step.
    if (walking_)
        pending_.push_back(std::move(t));
    else
        tweens_.push_back(std::move(t));
}

// The caller must have checked that the target resolves, since obj is used without a test. `begun`
// is set before onStart runs, and the Running reference stays valid through the callback because
// Add does not grow tweens_ during a walk.
void TweenRunner::Begin(Running& t) {
    t.begun = true;
    SceneObject* obj = TargetOf(t.target);
    Transform* tr = obj->transform();
    // A move, scale or rotate that starts takes over from a running one of the same kind.
    if (t.kind != Kind::Value)
        for (Running& other : tweens_)
            if (&other != &t && !other.dead && other.begun && other.kind == t.kind &&
                other.target == t.target)
                other.dead = true;
    switch (t.kind) {
        case Kind::Move:
            // Start values are read in the same space that Apply writes, local or world.
            t.from = t.args.isLocal ? tr->localPosition() : tr->position();
            break;
        case Kind::Scale:
            t.from = tr->localScale();
            break;
        case Kind::Rotate: {
            t.from = t.args.isLocal ? tr->localEulerAngles() : tr->eulerAngles();
            if (t.spin) {
                // Start 90 plus an offset of 720 gives 810, kept unwrapped so that the easing
                // passes through both turns.
                t.to = t.from + t.to;
            } else {
                // The short way round on each axis.
                t.to = {t.from.x + math::DeltaAngle(t.from.x, t.to.x),
                        t.from.y + math::DeltaAngle(t.from.y, t.to.y),
                        t.from.z + math::DeltaAngle(t.from.z, t.to.z)};
            }
            break;
        }
        case Kind::Value:
            break;
    }
    if (t.args.onStart) t.args.onStart();
    Send(t.args.onStartTarget, t.target, t.args.onStartMessage, 0);
}

// Takes the position within the pass from 0 to 1 and applies the easing itself, so callers pass a
// linear fraction.
void TweenRunner::Apply(Running& t, float fraction) {
    SceneObject* obj = TargetOf(t.target);
    if (!obj) {
        t.dead = true;
        return;
    }
    Transform* tr = obj->transform();
    EaseCurve curve = t.args.ease;
    // For kinds other than Value, listeners get the eased fraction rather than the property's
    // value.
    float update = Ease::Evaluate(curve, 0, 1, fraction);
    switch (t.kind) {
        case Kind::Move: {
            Vec3 p = EaseEach(curve, t.from, t.to, fraction);
            if (t.args.isLocal)
                tr->SetLocalPosition(p);
            else
                tr->SetPosition(p);
            break;
        }
        case Kind::Scale:
            tr->SetLocalScale(EaseEach(curve, t.from, t.to, fraction));
            break;
        case Kind::Rotate: {
            // The angles are eased, not the quaternions; a quaternion blend would lose whole
            // turns.
            Quat q = Quat::Euler(EaseEach(curve, t.from, t.to, fraction));
            if (t.args.isLocal)
                tr->SetLocalRotation(q);
            else
                tr->SetRotation(q);
            break;
        }
        case Kind::Value:
            update = Ease::Evaluate(curve, t.from.x, t.to.x, fraction);
            break;
    }
    if (t.args.onUpdate) t.args.onUpdate(update);
    Send(t.args.onUpdateTarget, t.target, t.args.onUpdateMessage, update);
}

void TweenRunner::Step(Running& t, float dt) {
    if (!t.begun) {
        t.delayLeft -= dt;
        if (t.delayLeft > 0) return;
        // With 0.1 s of delay left and a step of 0.25 s, delayLeft falls to -0.15 and the tween
        // moves on by 0.15 s, so the delay does not round up to a whole frame.
        dt = -t.delayLeft;  // the part of this step after the delay
        Begin(t);
        // The start callbacks may have stopped this tween or removed its object.
        if (t.dead || !TargetOf(t.target)) return;
    }
    t.elapsed += dt;
    float time = t.args.time;
    // Testing for zero time first avoids the division below. At the end of a pass the fraction is
    // exactly 1, so the final value is hit before onComplete runs.
    bool passDone = time <= 0 || t.elapsed >= time;
    float fraction = passDone ? 1.0f : t.elapsed / time;
    // A backward pass mirrors the fraction: a quarter of the way through it applies 0.75, so the
    // easing curve plays in reverse.
    Apply(t, t.forward ? fraction : 1.0f - fraction);
    // An update callback that stops the tween also prevents its completion callbacks.
    if (!passDone || t.dead) return;
    if (t.args.onComplete) t.args.onComplete();
    Send(t.args.onCompleteTarget, t.target, t.args.onCompleteMessage, 0);
    switch (t.args.loop) {
        case TweenLoop::None:
            t.dead = true;
            break;
        case TweenLoop::Loop:
            // The overshoot carries into the next pass, which keeps loops in time: a 1 s pass
            // reaching 1.2 s restarts at 0.2. One step completes at most one pass.
            t.elapsed = time > 0 ? t.elapsed - time : 0;
            break;
        case TweenLoop::PingPong:
            t.elapsed = time > 0 ? t.elapsed - time : 0;
            t.forward = !t.forward;
            break;
    }
}

// Two walks over the list, with walking_ set throughout so that Add and Stop leave the vector's
// layout alone and the loop references stay valid.
void TweenRunner::Advance(float deltaTime, float unscaledDeltaTime) {
    walking_ = true;
    auto runnable = [](Running& t) {
        if (t.dead) return false;
        // A Destroy() takes effect at the end of the frame, for tweens as for scripts.
        SceneObject* obj = TargetOf(t.target);
        if (!obj) {
            t.dead = true;
            return false;
        }
        return obj->activeInHierarchy();  // paused while inactive, delay included
    };
    // New tweens without a delay take over first, so they start from the values the
    // caller saw, not from one more step of the tween they replace.
    for (Running& t : tweens_)
        if (!t.begun && t.delayLeft <= 0 && runnable(t)) Begin(t);
    // runnable is asked again here because a callback in the first walk, or from an earlier tween
    // in this one, may have stopped or deactivated this one.
    for (Running& t : tweens_)
        if (runnable(t)) Step(t, t.args.ignoreTimeScale ? unscaledDeltaTime : deltaTime);
    walking_ = false;
    Compact();
}

// Must run outside a walk, as erasing and appending move the records. Waiting tweens stopped
// before they were admitted are dropped here.
void TweenRunner::Compact() {
    std::erase_if(tweens_, [](const Running& t) { return t.dead; });
    for (Running& t : pending_)
        if (!t.dead) tweens_.push_back(std::move(t));
    pending_.clear();
}

// Flags both lists, so a tween started and stopped within the same walk never begins. During a
// walk the removal is left to Advance.
void TweenRunner::Stop(ObjectId target) {
    for (Running& t : tweens_)
        if (t.target == target) t.dead = true;
    for (Running& t : pending_)
        if (t.target == target) t.dead = true;
    if (!walking_) Compact();
}

void TweenRunner::Stop(ObjectId target, std::string_view name) {
    for (Running& t : tweens_)
        if (t.target == target && t.args.name == name) t.dead = true;
    for (Running& t : pending_)
        if (t.target == target && t.args.name == name) t.dead = true;
    if (!walking_) Compact();
}

// Counts waiting tweens too and skips dead ones, so the answer is right even when asked from a
// callback.
int TweenRunner::Count(ObjectId target) const {
    auto live = [&](const Running& t) { return !t.dead && t.target == target; };
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                            std::count_if(pending_.begin(), pending_.end(), live));
}

size_t TweenRunner::size() const {
    auto live = [](const Running& t) { return !t.dead; };
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                               std::count_if(pending_.begin(), pending_.end(), live));
}

void TweenRunner::Clear() {
    tweens_.clear();
    pending_.clear();
}

}  // namespace engine

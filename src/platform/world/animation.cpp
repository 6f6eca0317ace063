/*
 * Plays keyframed clips on an object and its descendants. Play selects a clip by index and
 * rewinds; each Advance then moves the play time, collects the events passed, applies the pose
 * through SampleAt and only then sends the events. The play time runs on across passes:
 * WrappedTime folds it into the clip for the pose, while EventsPassed works on the unfolded range.
 * Both the pose and the events can call back into Play or Stop, so Advance compares playCount_
 * afterwards to learn whether its run is still the current one.
 */
#include "platform/world/animation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/world/animation_system.h"
#include "platform/world/mesh.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/text_label.h"

namespace engine {

namespace {

// Relies on Active being the last enumerator; one added after it would index past the end of
// Pose::values.
constexpr int kPropertyCount = static_cast<int>(AnimatedProperty::Active) + 1;
// A frame that spans more passes than this (a tiny looping clip, a huge step) sends the
// events of the first passes only.
constexpr int kMaxPasses = 64;
// Frame times summed in floats fall a hair short of a clip's end; this much counts as there.
constexpr float kEndSlack = 1e-4f;

// Turns running play time into a position within the clip. For a 2 second clip at t = 3.5, Once
// gives 2, Loop gives 1.5, and PingPong is in pass 1 with 1.5 local seconds, which is odd and so
// mirrored to 0.5. At exactly t = 2, Loop is already back at 0.
float WrappedTime(const AnimationClip& c, float t) {
    const float len = c.duration();
    switch (c.wrapMode) {
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return std::min(t, len);
        case WrapMode::Loop:
            // fmod by a zero length would give NaN, which would then reach the transforms.
            return len > 0 ? std::fmod(t, len) : 0;
        case WrapMode::PingPong: {
            if (len <= 0) return 0;
            const float pass = std::floor(t / len);
            const float local = t - pass * len;
            return static_cast<long>(pass) % 2 == 0 ? local : len - local;
        }
    }
    return t;
}

// The values one object receives in a sample, indexed by AnimatedProperty; an empty slot means
// that no curve drives the channel. Has and Merge walk neighbouring slots, so the X, Y, Z and R,
// G, B, A enumerators must stay consecutive.
struct Pose {
    Transform* target = nullptr;
    std::array<std::optional<float>, kPropertyCount> values;
    bool Has(AnimatedProperty first, int count) const {
        for (int i = 0; i < count; ++i)
            if (values[static_cast<size_t>(static_cast<int>(first) + i)]) return true;
        return false;
    }
    // Channels without a curve keep the current value: a clip with only PositionY leaves x and z
    // alone.
    Vec3 Merge(AnimatedProperty first, Vec3 current) const {
        const size_t i = static_cast<size_t>(first);
        return {values[i].value_or(current.x), values[i + 1].value_or(current.y),
                values[i + 2].value_or(current.z)};
    }
};

// The colour an animation drives on an object: its sprite, text label or mesh.
Color* ColorOf(SceneObject* obj) {
    if (auto* s = obj->GetComponent<SpriteRenderer>()) return &s->color;
    if (auto* t = obj->GetComponent<TextLabel>()) return &t->color;
    if (auto* m = obj->GetComponent<MeshRenderer>()) return &m->color;
    return nullptr;
}

}  // namespace

// Without a current system nothing is registered here; the system's constructor collects the
// animations already in the scene.
Animation::Animation() {
    if (AnimationSystem* system = AnimationSystem::Current()) system->Track(this);
}

// A replacement keeps its slot, so playing_ stays valid and a clip being played goes on from the
// same time with the new data. Adding may reallocate the list, so a pointer from GetClip must not
// be kept across this call.
void Animation::AddClip(AnimationClip added) {
    for (AnimationClip& c : clips_) {
        if (c.name == added.name) {
            c = std::move(added);
            return;
        }
    }
    clips_.push_back(std::move(added));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::Play() {
    return Play(clip);
}

// Only sets up the run: the objects stay as they are until the next Advance or Sample. Asking for
// the clip already playing changes neither its time nor playCount_.
bool Animation::Play(std::string_view name) {
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name != name) continue;
        if (playing_ == static_cast<int>(i)) return true;
        playing_ = static_cast<int>(i);
        time_ = 0;
        firstStep_ = true;
        ++playCount_;
        return true;
    }
    Log::Warning("The animation clip '" + std::string(name) + "' could not be played on '" +
                 this->name() + "': it does not exist");
    return false;
}

void Animation::Stop() {
    // An idle, rewound animation keeps its playCount_, so a handler that calls Stop after a Once
    // clip has ended does not cut off the events still to be sent.
    if (playing_ < 0 && time_ == 0) return;
    playing_ = -1;
    time_ = 0;
    ++playCount_;
}

void Animation::Stop(std::string_view name) {
    if (IsPlaying(name)) Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

void Animation::OnEnable() {
    // An empty name would only log a warning, and a clip already started by hand is not replaced
    // by the default one.
    if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

void Animation::OnDisable() {
    Stop();
}

void Animation::Advance(float deltaTime) {
    if (playing_ < 0) return;
    const AnimationClip& c = clips_[static_cast<size_t>(playing_)];
    const float from = time_;
    // With a negative speed the time runs back and rests at 0; EventsPassed reports nothing for
    // such a step.
    time_ = std::max(0.0f, time_ + deltaTime * speed);
    const bool ends = c.wrapMode == WrapMode::Once && time_ >= c.duration() - kEndSlack;
    // Lifts a time within the slack to the full duration, so events on the last instant are in
    // range: a 1 second clip at 0.99995 counts as 1.
    if (ends) time_ = std::max(time_, c.duration());
    // Copied because the pose or a handler may call AddClip, which would leave pointers into the
    // clip's event list dangling.
    std::vector<AnimationEvent> events;
    for (const AnimationEvent* e : EventsPassed(c, firstStep_ ? -1.0f : from, time_))
        events.push_back(*e);
    firstStep_ = false;

    unsigned token = playCount_;
    SampleAt(c, WrappedTime(c, time_));
    if (playCount_ != token) return;  // the pose switched this animation off
    if (ends) {
        // Over before the events go out, so an event may start the next clip.
        playing_ = -1;
        time_ = 0;
        token = ++playCount_;
    }
    // Tested again before each event, since the previous handler may have destroyed or deactivated
    // the object.
    const Ref<SceneObject> self = sceneObject();
    for (const AnimationEvent& e : events) {
        if (!self || !self->activeInHierarchy()) break;
        self->SendMessage(e.functionName, e.floatParameter);
        if (playCount_ != token) break;  // a handler played or stopped a clip
    }
}

std::vector<const AnimationEvent*> Animation::EventsPassed(const AnimationClip& c, float from,
                                                           float to) const {
    std::vector<const AnimationEvent*> out;
    if (c.events.empty() || to <= from) return out;
    const float len = c.duration();
    // A starting `from` below zero takes in events at time 0.
    auto inRange = [](float t, float lo, float hi) { return t > lo && t <= hi; };
    if (c.wrapMode == WrapMode::Once || c.wrapMode == WrapMode::ClampForever || len <= 0) {
        for (const AnimationEvent& e : c.events)
            if (e.time <= len && inRange(e.time, from, to)) out.push_back(&e);
        return out;
    }
    // The first step's -1 is raised to 0 here to select pass 0, but remains in `from`, so lo stays
    // below zero there.
    const int firstPass = static_cast<int>(std::floor(std::max(from, 0.0f) / len));
    const int lastPass = std::min(static_cast<int>(std::floor(to / len)), firstPass + kMaxPasses);
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        const float start = static_cast<float>(pass) * len;
        float lo = from - start, hi = std::min(to - start, len);
        if (lo < 0) lo = -1;  // a new pass begins: its time-0 events count
        if (hi < 0) continue;
        const bool backward = c.wrapMode == WrapMode::PingPong && pass % 2 == 1;
        for (const AnimationEvent& e : c.events) {
            // On the way back an event is met at its mirrored time: one at 0.3 in a 1 second clip
            // comes 0.7 seconds into the pass.
            const float t = backward ? len - e.time : e.time;
            if (inRange(t, lo, hi)) out.push_back(&e);
        }
    }
    return out;
}

// Neither moves the time nor sends events, and does nothing when no clip is playing.
void Animation::Sample() {
    if (playing_ >= 0) {
        const AnimationClip& c = clips_[static_cast<size_t>(playing_)];
        SampleAt(c, WrappedTime(c, time_));
    }
}

// Evaluates every curve into per-object poses before changing anything, then applies them. Paths
// that lead to the same object share one pose, where a later curve for the same property wins. A
// path that finds no object is skipped.
void Animation::SampleAt(const AnimationClip& c, float clipTime) {
    std::vector<Pose> poses;
    for (const AnimationBinding& b : c.curves) {
        Transform* target = b.path.empty() ? transform() : transform()->Find(b.path);
        if (!target) continue;
        auto pose = std::find_if(poses.begin(), poses.end(),
                                 [&](const Pose& p) { return p.target == target; });
        if (pose == poses.end()) pose = poses.insert(poses.end(), Pose{target, {}});
        pose->values[static_cast<size_t>(b.property)] = b.property == AnimatedProperty::Active
                                                            ? b.curve.Step(clipTime)
                                                            : b.curve.Evaluate(clipTime);
    }
    // Channels of one kind are merged before they are set, so a rotation is set whole and
    // never read back through Euler angles halfway.
    for (const Pose& p : poses) {
        Transform* t = p.target;
        if (p.Has(AnimatedProperty::PositionX, 3))
            t->SetLocalPosition(p.Merge(AnimatedProperty::PositionX, t->localPosition()));
        if (p.Has(AnimatedProperty::RotationX, 3)) {
            const bool whole = p.values[static_cast<size_t>(AnimatedProperty::RotationX)] &&
                               p.values[static_cast<size_t>(AnimatedProperty::RotationY)] &&
                               p.values[static_cast<size_t>(AnimatedProperty::RotationZ)];
            // Euler angles are read back only when some axis has no curve and needs its current
            // value.
            const Vec3 current = whole ? Vec3{} : t->localEulerAngles();
            t->SetLocalEulerAngles(p.Merge(AnimatedProperty::RotationX, current));
        }
        if (p.Has(AnimatedProperty::ScaleX, 3))
            t->SetLocalScale(p.Merge(AnimatedProperty::ScaleX, t->localScale()));
        if (p.Has(AnimatedProperty::ColorR, 4)) {
            // Colour curves on an object with none of these components have no effect.
            if (Color* color = ColorOf(t->sceneObject())) {
                const size_t r = static_cast<size_t>(AnimatedProperty::ColorR);
                *color = {p.values[r].value_or(color->r), p.values[r + 1].value_or(color->g),
                          p.values[r + 2].value_or(color->b), p.values[r + 3].value_or(color->a)};
            }
        }
    }
    // Activation last: switching an object off may stop this very animation.
    for (const Pose& p : poses) {
        if (auto active = p.values[static_cast<size_t>(AnimatedProperty::Active)])
            p.target->sceneObject()->SetActive(*active > 0.5f);
    }
}

}  // namespace engine

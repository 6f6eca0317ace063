/*
 * Builds clip data and reads values from it. The setters split vectors, colours and states into
 * one scalar curve per property, all stored through SetCurve, which keeps keys in time order.
 * Evaluate, Step and duration depend on that order, so keys or events written directly into the
 * public lists must be sorted too.
 */
#include "platform/world/animation_clip.h"

#include <algorithm>

namespace engine {

// Blends the two keys around `time`: with keys (0, 0) and (2, 10), time 0.5 is a quarter of the
// way and gives 2.5. A curve without keys yields 0, which is still applied as a value.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The checks above leave `time` strictly between the first and last key, so `next` is neither
    // begin nor end and `next - 1` exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0 ? math::LerpUnclamped(a.value, b.value, (time - a.time) / span) : b.value;
}

// Before the first key its value already holds. With keys (0, 1) and (2, 0), time 1.9 gives 1 and
// time 2 gives 0.
float AnimationCurve::Step(float time) const {
    if (keys.empty()) return 0;
    float value = keys.front().value;
    for (const Keyframe& k : keys) {
        if (k.time > time) break;
        value = k.value;
    }
    return value;
}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property,
                             std::vector<Keyframe> keys) {
    // Stable, so keys sharing a time keep the order given; two of them inside a curve make a jump,
    // with the later one's value holding from that moment.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (AnimationBinding& b : curves) {
        if (b.path == path && b.property == property) {
            b.curve.keys = std::move(keys);
            return;
        }
    }
    curves.push_back({std::move(path), property, {std::move(keys)}});
}

// `first` must be the X member of a triple, as the other two properties are reached by adding 1
// and 2 to it.
void AnimationClip::SetVector(const std::string& path, AnimatedProperty first,
                              const std::vector<std::pair<float, Vec3>>& keys) {
    std::vector<Keyframe> x, y, z;
    for (const auto& [t, v] : keys) {
        x.push_back({t, v.x});
        y.push_back({t, v.y});
        z.push_back({t, v.z});
    }
    const int base = static_cast<int>(first);
    SetCurve(path, first, std::move(x));
    SetCurve(path, static_cast<AnimatedProperty>(base + 1), std::move(y));
    SetCurve(path, static_cast<AnimatedProperty>(base + 2), std::move(z));
}

void AnimationClip::SetLocalPosition(const std::string& path,
                                     const std::vector<std::pair<float, Vec3>>& keys) {
    SetVector(path, AnimatedProperty::PositionX, keys);
}

void AnimationClip::SetLocalEulerAngles(const std::string& path,
                                        const std::vector<std::pair<float, Vec3>>& keys) {
    SetVector(path, AnimatedProperty::RotationX, keys);
}

void AnimationClip::SetLocalScale(const std::string& path,
                                  const std::vector<std::pair<float, Vec3>>& keys) {
    SetVector(path, AnimatedProperty::ScaleX, keys);
}

void AnimationClip::SetColor(const std::string& path,
                             const std::vector<std::pair<float, Color>>& keys) {
    std::vector<Keyframe> r, g, b, a;
    for (const auto& [t, c] : keys) {
        r.push_back({t, c.r});
        g.push_back({t, c.g});
        b.push_back({t, c.b});
        a.push_back({t, c.a});
    }
    SetCurve(path, AnimatedProperty::ColorR, std::move(r));
    SetCurve(path, AnimatedProperty::ColorG, std::move(g));
    SetCurve(path, AnimatedProperty::ColorB, std::move(b));
    SetCurve(path, AnimatedProperty::ColorA, std::move(a));
}

void AnimationClip::SetActive(const std::string& path,
                              const std::vector<std::pair<float, bool>>& keys) {
    std::vector<Keyframe> k;
    // Stored as 1 and 0 to fit the common curve type; the animation reads them with Step and
    // compares against 0.5.
    for (const auto& [t, on] : keys) k.push_back({t, on ? 1.0f : 0.0f});
    SetCurve(path, AnimatedProperty::Active, std::move(k));
}

void AnimationClip::AddEvent(float time, std::string functionName, float parameter) {
    AnimationEvent e{time, std::move(functionName), parameter};
    // Inserts behind events of the same time, so they keep the order in which they were added.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& ev) { return t < ev.time; });
    events.insert(at, std::move(e));
}

// A positive length wins even if keys lie beyond it. Otherwise the latest key or event decides: a
// last key at 1.5 and a last event at 2 give 2. Worked out anew on each call.
float AnimationClip::duration() const {
    if (length > 0) return length;
    float end = 0;
    for (const AnimationBinding& b : curves) end = std::max(end, b.curve.endTime());
    if (!events.empty()) end = std::max(end, events.back().time);
    return end;
}

}  // namespace engine

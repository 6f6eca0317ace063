#pragma once
// AnimationClip: named, keyframed changes over time to the objects below an Animation:
// local position, rotation (Euler degrees), scale, colour (of the sprite, text label or
// mesh there) and active state, each on a child path ("" = the animated object itself,
// "wheel/left" = a descendant), plus events that send a method name at a moment of the clip.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Active,  // > 0.5 is active; steps from key to key, never blends
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

// Linear between keys, held flat before the first and after the last.
struct AnimationCurve {
    std::vector<Keyframe> keys;  // by ascending time

    float Evaluate(float time) const;
    float Step(float time) const;  // the value of the last key at or before `time`
    float endTime() const { return keys.empty() ? 0 : keys.back().time; }
};

struct AnimationBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

// SendMessage(functionName, floatParameter) on the animated object when the clip passes
// `time`.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    float floatParameter = 0;
};

enum class WrapMode {
    Once,          // stops at the end, leaving the last pose
    Loop,          // starts again from the beginning
    PingPong,      // runs back and forth
    ClampForever,  // holds the last pose and keeps playing
};

struct AnimationClip {
    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    float length = 0;  // seconds; 0 = up to the last key or event
    std::vector<AnimationBinding> curves;
    std::vector<AnimationEvent> events;  // kept by ascending time

    AnimationClip() = default;
    explicit AnimationClip(std::string clipName, WrapMode wrap = WrapMode::Once)
        : name(std::move(clipName)), wrapMode(wrap) {}

    // Keys are sorted by time; a curve set again for the same path and property replaces it.
    void SetCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    // Three (or four) curves at once from keys of vectors / colours / states.
    void SetLocalPosition(const std::string& path, const std::vector<std::pair<float, Vec3>>& keys);
    void SetLocalEulerAngles(const std::string& path,
                             const std::vector<std::pair<float, Vec3>>& keys);
    void SetLocalScale(const std::string& path, const std::vector<std::pair<float, Vec3>>& keys);
    void SetColor(const std::string& path, const std::vector<std::pair<float, Color>>& keys);
    void SetActive(const std::string& path, const std::vector<std::pair<float, bool>>& keys);
    void AddEvent(float time, std::string functionName, float parameter = 0);

    // The playing time of one pass.
    float duration() const;

  private:
    void SetVector(const std::string& path, AnimatedProperty first,
                   const std::vector<std::pair<float, Vec3>>& keys);
};

}  // namespace engine

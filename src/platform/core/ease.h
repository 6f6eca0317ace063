#pragma once
// Easing curves. Every function but Punch maps (start, end, value) to
// start + (end - start) * f(value), value running from 0 to 1 (not clamped unless noted).
// They follow Robert Penner's equations with duration 1, with the game's own variants:
// Linear and Spring clamp, the Expo curves have no special case at their ends, and the
// Elastic curves use period 0.3 and phase 0.075 and land exactly on start and end.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A field of this type left unset holds EaseInQuad (value 0).
enum class EaseCurve : int32_t {
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    Linear,
    Spring,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    Punch,
};

inline constexpr int kEaseCurveCount = 33;

// Anything with float members x, y, z (a 3-vector).
template <class V>
concept EaseVector3 = requires(V v) {
    v.x = 0.0f;
    v.y = 0.0f;
    v.z = 0.0f;
};

class Ease {
  public:
    static float Linear(float start, float end, float value);
    // Angle blend in degrees the short way round; not wrapped afterwards.
    static float Slerp(float start, float end, float value);
    static float Spring(float start, float end, float value);
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float start, float end, float value);
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);
    // 0 at value 0 and 1; amplitude * 2^(-10 value) * sin(2 pi value / 0.3) between.
    static float Punch(float amplitude, float value);

    // Per-component forms for 3-vectors.
    template <EaseVector3 V>
    static V EaseInSine(const V& start, const V& end, float value) {
        return PerComponent<V>(start, end, value, &Ease::EaseInSine);
    }
    template <EaseVector3 V>
    static V EaseOutSine(const V& start, const V& end, float value) {
        return PerComponent<V>(start, end, value, &Ease::EaseOutSine);
    }
    template <EaseVector3 V>
    static V EaseOutCirc(const V& start, const V& end, float value) {
        return PerComponent<V>(start, end, value, &Ease::EaseOutCirc);
    }

    // The curve named by `curve`. For Punch: start + Punch(end - start, t), a shake about
    // start that settles back on it.
    static float Evaluate(EaseCurve curve, float start, float end, float t);
    // "EaseOutBack" -> EaseCurve::EaseOutBack; none when unknown.
    static std::optional<EaseCurve> FromName(std::string_view name);
    static std::string_view Name(EaseCurve curve);

  private:
    template <class V>
    static V PerComponent(const V& s, const V& e, float t, float (*f)(float, float, float)) {
        V out = s;
        out.x = f(s.x, e.x, t);
        out.y = f(s.y, e.y, t);
        out.z = f(s.z, e.z, t);
        return out;
    }
};

}  // namespace engine

/*
 * Computes easing curves as stateless functions of start, end and progress, and offers them by
 * enumeration value and by name. Most curves begin with end -= start, so below that line `end`
 * holds the change and not the target. A single constant table in enumeration order serves the
 * lookups: Evaluate indexes it, FromName scans it for a name and Name reads the name back.
 */
#include "platform/core/ease.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
constexpr float kElasticPeriod = 0.3f;
// A quarter period puts the sine at -1 where the envelope is 1, which is what joins EaseInElastic
// to its end and EaseOutElastic to its start without a jump.
constexpr float kElasticPhase = kElasticPeriod / 4;  // 0.075

float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

}  // namespace

float Ease::Linear(float start, float end, float value) {
    return start + (end - start) * Clamp01(value);
}

// Goes through the 0/360 seam when the plain difference is over 180 degrees. From 350 to 10, d is
// -340, so halfway gives 350 + 20 * 0.5 = 360. At most one turn is corrected, so the two angles
// should be less than 360 apart.
float Ease::Slerp(float start, float end, float value) {
    float d = end - start;
    if (d < -180.0f) return start + (360.0f - start + end) * value;
    if (d > 180.0f) return start - (360.0f - end + start) * value;
    return start + d * value;
}

// The sine swing fades with (1 - t)^2.2 and is gone at t = 1, where f is exactly 1. The clamp is
// needed: past 1 the power would have a negative base and give NaN.
float Ease::Spring(float start, float end, float value) {
    float t = Clamp01(value);
    float f = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
              (1.0f + 1.2f * (1.0f - t));
    return start + (end - start) * f;
}

float Ease::EaseInQuad(float start, float end, float t) {
    end -= start;
    return end * t * t + start;
}

float Ease::EaseOutQuad(float start, float end, float t) {
    end -= start;
    return -end * t * (t - 2) + start;
}

// Doubling t gives each half its own 0 to 1 run: the In curve at half height, then the Out curve
// on top of it. For t = 0.75 the second half sees 0.5 and returns 0.875 of the change.
float Ease::EaseInOutQuad(float start, float end, float t) {
    end -= start;
    t *= 2;
    if (t < 1) return end / 2 * t * t + start;
    t -= 1;
    return -end / 2 * (t * (t - 2) - 1) + start;
}

float Ease::EaseInCubic(float start, float end, float t) {
    end -= start;
    return end * t * t * t + start;
}

// Shifting t to -1..0 turns the In curve around: at t = 0.5 the cube is -0.125, and adding 1 gives
// 0.875.
float Ease::EaseOutCubic(float start, float end, float t) {
    end -= start;
    t -= 1;
    return end * (t * t * t + 1) + start;
}

float Ease::EaseInOutCubic(float start, float end, float t) {
    end -= start;
    t *= 2;
    if (t < 1) return end / 2 * t * t * t + start;
    // Subtracting 2 runs the second half from -1 up to 0, so the cube ends at 0 and the curve at
    // the full change.
    t -= 2;
    return end / 2 * (t * t * t + 2) + start;
}

float Ease::EaseInQuart(float start, float end, float t) {
    end -= start;
    return end * t * t * t * t + start;
}

float Ease::EaseOutQuart(float start, float end, float t) {
    end -= start;
    t -= 1;
    // An even power loses the sign of the shifted t, so the formula is negated here, unlike the
    // cubic and quintic ones: t = 0.5 gives -(0.0625 - 1) = 0.9375.
    return -end * (t * t * t * t - 1) + start;
}

float Ease::EaseInOutQuart(float start, float end, float t) {
    end -= start;
    t *= 2;
    if (t < 1) return end / 2 * t * t * t * t + start;
    t -= 2;
    return -end / 2 * (t * t * t * t - 2) + start;
}

float Ease::EaseInQuint(float start, float end, float t) {
    end -= start;
    return end * t * t * t * t * t + start;
}

float Ease::EaseOutQuint(float start, float end, float t) {
    end -= start;
    t -= 1;
    return end * (t * t * t * t * t + 1) + start;
}

float Ease::EaseInOutQuint(float start, float end, float t) {
    end -= start;
    t *= 2;
    if (t < 1) return end / 2 * t * t * t * t * t + start;
    t -= 2;
    return end / 2 * (t * t * t * t * t + 2) + start;
}

float Ease::EaseInSine(float start, float end, float t) {
    end -= start;
    return -end * std::cos(t * (kPi / 2)) + end + start;
}

float Ease::EaseOutSine(float start, float end, float t) {
    end -= start;
    return end * std::sin(t * (kPi / 2)) + start;
}

float Ease::EaseInOutSine(float start, float end, float t) {
    end -= start;
    return -end / 2 * (std::cos(kPi * t) - 1) + start;
}

// The Expo curves keep their published ends: f(0) of EaseInExpo is 1/1024, not 0.
float Ease::EaseInExpo(float start, float end, float t) {
    end -= start;
    return end * std::pow(2.0f, 10 * (t - 1)) + start;
}

// Stops just short of the target: at t = 1 it has covered 1 - 1/1024 of the change.
float Ease::EaseOutExpo(float start, float end, float t) {
    end -= start;
    return end * (1 - std::pow(2.0f, -10 * t)) + start;
}

// Misses each end by 1/2048 of the change; the halves meet at exactly one half.
float Ease::EaseInOutExpo(float start, float end, float t) {
    end -= start;
    t *= 2;
    if (t < 1) return end / 2 * std::pow(2.0f, 10 * (t - 1)) + start;
    t -= 1;
    return end / 2 * (2 - std::pow(2.0f, -10 * t)) + start;
}

// Follows a quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. Beyond 1 the root's argument is negative
// and the result NaN, so t must stay in range.
float Ease::EaseInCirc(float start, float end, float t) {
    end -= start;
    return -end * (std::sqrt(1 - t * t) - 1) + start;
}

float Ease::EaseOutCirc(float start, float end, float t) {
    end -= start;
    t -= 1;
    return end * std::sqrt(1 - t * t) + start;
}

float Ease::EaseInOutCirc(float start, float end, float t) {
    end -= start;
    t *= 2;
    if (t < 1) return -end / 2 * (std::sqrt(1 - t * t) - 1) + start;
    t -= 2;
    return end / 2 * (std::sqrt(1 - t * t) + 1) + start;
}

// Four parabolas with one steepness, k = 2.75 squared, so the first reaches 1 at t = 1/2.75. Each
// later one is centred on its low point (0.75, 0.9375, 0.984375) and touches 1 at its edges. For t
// = 0.5 the shifted t is about -0.045 and the result 0.765625.
float Ease::EaseOutBounce(float start, float end, float t) {
    end -= start;
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) return end * (k * t * t) + start;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return end * (k * t * t + 0.75f) + start;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return end * (k * t * t + 0.9375f) + start;
    }
    t -= 2.625f / 2.75f;
    return end * (k * t * t + 0.984375f) + start;
}

float Ease::EaseInBounce(float start, float end, float t) {
    end -= start;
    // The Out curve run backwards and upside down. It is called with 0 and the change, so start is
    // added once, here.
    return end - EaseOutBounce(0, end, 1 - t) + start;
}

float Ease::EaseInOutBounce(float start, float end, float t) {
    end -= start;
    if (t < 0.5f) return EaseInBounce(0, end, t * 2) * 0.5f + start;
    return EaseOutBounce(0, end, t * 2 - 1) * 0.5f + end * 0.5f + start;
}

// Dips below start first: at t = 0.5 it stands at about -0.088 of the change.
float Ease::EaseInBack(float start, float end, float t) {
    end -= start;
    return end * t * t * ((kBack + 1) * t - kBack) + start;
}

float Ease::EaseOutBack(float start, float end, float t) {
    end -= start;
    t -= 1;
    return end * (t * t * ((kBack + 1) * t + kBack) + 1) + start;
}

float Ease::EaseInOutBack(float start, float end, float t) {
    // Each half covers half the change, so the swing is enlarged to keep the overshoot near a
    // tenth of the whole.
    constexpr float s = kBack * 1.525f;
    end -= start;
    t *= 2;
    if (t < 1) return end / 2 * (t * t * ((s + 1) * t - s)) + start;
    t -= 2;
    return end / 2 * (t * t * ((s + 1) * t + s) + 2) + start;
}

// Elastic: amplitude is the whole change, so the ends land exactly on start and end.
float Ease::EaseInElastic(float start, float end, float t) {
    end -= start;
    // The wave is not quite at rest at 0 (about -0.0005 of the change), so the ends are returned
    // directly; `end` is already the change, hence start + end below.
    if (t == 0) return start;
    if (t == 1) return start + end;
    t -= 1;
    return -(end * std::pow(2.0f, 10 * t) *
             std::sin((t - kElasticPhase) * (2 * kPi) / kElasticPeriod)) +
           start;
}

float Ease::EaseOutElastic(float start, float end, float t) {
    end -= start;
    if (t == 0) return start;
    if (t == 1) return start + end;
    return end * std::pow(2.0f, -10 * t) *
               std::sin((t - kElasticPhase) * (2 * kPi) / kElasticPeriod) +
           end + start;
}

float Ease::EaseInOutElastic(float start, float end, float t) {
    end -= start;
    if (t == 0) return start;
    t *= 2;
    if (t == 2) return start + end;
    // t now runs from -1 to 1 and one wave serves both halves, growing up to the middle and fading
    // after it. At t = 0 the wave is -1 and either formula gives half the change.
    t -= 1;
    float wave = std::sin((t - kElasticPhase) * (2 * kPi) / kElasticPeriod);
    if (t < 0) return -0.5f * (end * std::pow(2.0f, 10 * t) * wave) + start;
    return end * std::pow(2.0f, -10 * t) * wave * 0.5f + end + start;
}

float Ease::Punch(float amplitude, float value) {
    // At value 1 the sine has made 3.33 turns and is not zero, so without this test the shake
    // would end slightly off its rest position.
    if (value == 0 || value == 1) return 0;
    return amplitude * std::pow(2.0f, -10 * value) * std::sin(value * (2 * kPi) / kElasticPeriod);
}

namespace {

using Curve = float (*)(float, float, float);

// Gives Punch the three-argument shape of the table; end sets the size of the shake and is never
// the resting place.
float PunchAbout(float start, float end, float t) {
    return start + Ease::Punch(end - start, t);
}

struct Entry {
    std::string_view name;
    Curve fn;
};

// In the order of EaseCurve, so the value indexes the table.
const std::array<Entry, kEaseCurveCount>& Curves() {
    // Built on first use. A missing row would still compile and leave a null function at the end,
    // so a new EaseCurve value needs its row here, in the same position, and a new count.
    static const std::array<Entry, kEaseCurveCount> table = {{
        {"EaseInQuad", &Ease::EaseInQuad},
        {"EaseOutQuad", &Ease::EaseOutQuad},
        {"EaseInOutQuad", &Ease::EaseInOutQuad},
        {"EaseInCubic", &Ease::EaseInCubic},
        {"EaseOutCubic", &Ease::EaseOutCubic},
        {"EaseInOutCubic", &Ease::EaseInOutCubic},
        {"EaseInQuart", &Ease::EaseInQuart},
        {"EaseOutQuart", &Ease::EaseOutQuart},
        {"EaseInOutQuart", &Ease::EaseInOutQuart},
        {"EaseInQuint", &Ease::EaseInQuint},
        {"EaseOutQuint", &Ease::EaseOutQuint},
        {"EaseInOutQuint", &Ease::EaseInOutQuint},
        {"EaseInSine", &Ease::EaseInSine},
        {"EaseOutSine", &Ease::EaseOutSine},
        {"EaseInOutSine", &Ease::EaseInOutSine},
        {"EaseInExpo", &Ease::EaseInExpo},
        {"EaseOutExpo", &Ease::EaseOutExpo},
        {"EaseInOutExpo", &Ease::EaseInOutExpo},
        {"EaseInCirc", &Ease::EaseInCirc},
        {"EaseOutCirc", &Ease::EaseOutCirc},
        {"EaseInOutCirc", &Ease::EaseInOutCirc},
        {"Linear", &Ease::Linear},
        {"Spring", &Ease::Spring},
        {"EaseInBounce", &Ease::EaseInBounce},
        {"EaseOutBounce", &Ease::EaseOutBounce},
        {"EaseInOutBounce", &Ease::EaseInOutBounce},
        {"EaseInBack", &Ease::EaseInBack},
        {"EaseOutBack", &Ease::EaseOutBack},
        {"EaseInOutBack", &Ease::EaseInOutBack},
        {"EaseInElastic", &Ease::EaseInElastic},
        {"EaseOutElastic", &Ease::EaseOutElastic},
        {"EaseInOutElastic", &Ease::EaseInOutElastic},
        {"Punch", &PunchAbout},
    }};
    return table;
}

}  // namespace

float Ease::Evaluate(EaseCurve curve, float start, float end, float t) {
    // A negative value becomes a huge index, so the one upper bound test catches both directions.
    auto index = static_cast<size_t>(curve);
    // A value outside the enumeration (a bad table cell) eases like an unset field.
    if (index >= Curves().size()) index = 0;
    return Curves()[index].fn(start, end, t);
}

// The match is exact, including case.
std::optional<EaseCurve> Ease::FromName(std::string_view name) {
    const auto& table = Curves();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name) return static_cast<EaseCurve>(i);
    return std::nullopt;
}

// Outside the enumeration the name is empty, whereas Evaluate falls back to the first curve.
std::string_view Ease::Name(EaseCurve curve) {
    auto index = static_cast<size_t>(curve);
    return index < Curves().size() ? Curves()[index].name : std::string_view{};
}

}  // namespace engine

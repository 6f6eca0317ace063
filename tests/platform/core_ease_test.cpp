// Easing curves by value, and the curve names.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/ease.h"

namespace {

using engine::Ease;
using engine::EaseCurve;

// One row of expected results at times 0, 0.5 and 1. The ends are listed too, because some curves
// miss 0 or 1 there, such as the exponential ones, and Punch comes back to 0.
struct CurveCase {
    engine::EaseCurve curve;
    float at0, atHalf, at1;  // from 0 to 1
};

// Values worked out from the curves' formulas by hand.
const CurveCase kCurves[] = {
    {engine::EaseCurve::EaseInQuad, 0, 0.25f, 1},
    {engine::EaseCurve::EaseOutQuad, 0, 0.75f, 1},
    {engine::EaseCurve::EaseInOutQuad, 0, 0.5f, 1},
    {engine::EaseCurve::EaseInCubic, 0, 0.125f, 1},
    {engine::EaseCurve::EaseOutCubic, 0, 0.875f, 1},
    {engine::EaseCurve::EaseInOutCubic, 0, 0.5f, 1},
    {engine::EaseCurve::EaseInQuart, 0, 0.0625f, 1},
    {engine::EaseCurve::EaseOutQuart, 0, 0.9375f, 1},
    {engine::EaseCurve::EaseInOutQuart, 0, 0.5f, 1},
    {engine::EaseCurve::EaseInQuint, 0, 0.03125f, 1},
    {engine::EaseCurve::EaseOutQuint, 0, 0.96875f, 1},
    {engine::EaseCurve::EaseInOutQuint, 0, 0.5f, 1},
    {engine::EaseCurve::EaseInSine, 0, 0.2928932f, 1},
    {engine::EaseCurve::EaseOutSine, 0, 0.7071068f, 1},
    {engine::EaseCurve::EaseInOutSine, 0, 0.5f, 1},
    {engine::EaseCurve::EaseInExpo, 1.0f / 1024, 0.03125f, 1},  // no special case at 0
    {engine::EaseCurve::EaseOutExpo, 0, 0.96875f, 1 - 1.0f / 1024},
    {engine::EaseCurve::EaseInOutExpo, 0.5f / 1024, 0.5f, 1 - 0.5f / 1024},
    {engine::EaseCurve::EaseInCirc, 0, 0.1339746f, 1},
    {engine::EaseCurve::EaseOutCirc, 0, 0.8660254f, 1},
    {engine::EaseCurve::EaseInOutCirc, 0, 0.5f, 1},
    {engine::EaseCurve::Linear, 0, 0.5f, 1},
    {engine::EaseCurve::Spring, 0, 1.0510135f, 1},
    {engine::EaseCurve::EaseInBounce, 0, 0.234375f, 1},
    {engine::EaseCurve::EaseOutBounce, 0, 0.765625f, 1},
    {engine::EaseCurve::EaseInOutBounce, 0, 0.5f, 1},
    {engine::EaseCurve::EaseInBack, 0, -0.0876975f, 1},
    {engine::EaseCurve::EaseOutBack, 0, 1.0876975f, 1},
    {engine::EaseCurve::EaseInOutBack, 0, 0.5f, 1},
    {engine::EaseCurve::EaseInElastic, 0, -0.015625f, 1},
    {engine::EaseCurve::EaseOutElastic, 0, 1.015625f, 1},
    {engine::EaseCurve::EaseInOutElastic, 0, 0.5f, 1},
    {engine::EaseCurve::Punch, 0, -0.0270633f, 0},  // a shake that settles back on start
};

// Evaluate takes curve, start, end and time. The unit range checks the shape, and the range from
// 10 to 30 checks that the result is start + change * shape: EaseInQuad at half time gives 10 + 20
// * 0.25 = 15. Curves that overshoot go outside the range, as EaseOutBack does with about 31.75.
TEST(CoreEase, CurvesAtStartMiddleAndEnd) {
    for (const CurveCase& c : kCurves) {
        // The loop runs the same checks for each row, so a failure needs the curve's name to be
        // traced to its row.
        SCOPED_TRACE(std::string(engine::Ease::Name(c.curve)));
        EXPECT_NEAR(engine::Ease::Evaluate(c.curve, 0, 1, 0), c.at0, 1e-5f);
        EXPECT_NEAR(engine::Ease::Evaluate(c.curve, 0, 1, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(engine::Ease::Evaluate(c.curve, 0, 1, 1), c.at1, 1e-5f);
        // Every curve scales with the change and shifts with the start.
        EXPECT_NEAR(engine::Ease::Evaluate(c.curve, 10, 30, 0.5f), 10 + 20 * c.atHalf, 1e-4f);
    }
}

TEST(CoreEase, ClampsOnlyWhereTheCurveSaysSo) {
    // Linear limits the time to 0..1, so 1.5 stays at the end value and -1 at the start value.
    EXPECT_FLOAT_EQ(engine::Ease::Linear(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(engine::Ease::Linear(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(engine::Ease::Spring(0, 10, 2), 10);
    // Time 2 is squared as it is: 10 * 2 * 2 = 40.
    EXPECT_FLOAT_EQ(engine::Ease::EaseInQuad(0, 10, 2), 40);  // not clamped
    // The curve is 2 to the power 10 * (t - 1), which is 1/1024 at time 0 and not quite 0.
    EXPECT_FLOAT_EQ(engine::Ease::EaseInExpo(0, 1, 0), 1.0f / 1024);
    // Punch takes a size and a time, without start or end, and rests at 0 at both ends.
    EXPECT_FLOAT_EQ(engine::Ease::Punch(5, 0), 0);
    EXPECT_FLOAT_EQ(engine::Ease::Punch(5, 1), 0);
}

// The difference is brought to the short way round before blending, and the result is left
// unwrapped. From 350 to 10 is +20, so half way is 360 and not 0; from 10 to 350 is -20, which
// gives 0. A difference of 80, as from 10 to 90, is used as it stands.
TEST(CoreEase, SlerpBlendsAnglesTheShortWayWithoutWrapping) {
    EXPECT_FLOAT_EQ(engine::Ease::Slerp(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(engine::Ease::Slerp(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(engine::Ease::Slerp(10, 90, 0.5f), 50);
}

TEST(CoreEase, VectorFormsEaseEachComponent) {
    // A type local to the test shows that the vector forms accept a plain struct with x, y and z,
    // not just the engine's own vector.
    struct V {
        float x, y, z;
    };
    // Each component has its own start and change but shares the time. With a factor of about
    // 0.707, z goes from -2 by 4 * 0.707 to about 0.83.
    V out = engine::Ease::EaseOutSine(V{0, 10, -2}, V{2, 20, 2}, 0.5f);
    EXPECT_NEAR(out.x, 2 * 0.7071068f, 1e-5f);
    EXPECT_NEAR(out.y, 10 + 10 * 0.7071068f, 1e-4f);
    EXPECT_NEAR(out.z, -2 + 4 * 0.7071068f, 1e-5f);
    EXPECT_NEAR(engine::Ease::EaseOutCirc(V{0, 0, 0}, V{1, 1, 1}, 0.5f).y, 0.8660254f, 1e-5f);
}

TEST(CoreEase, NamesFollowTheEnumerationOrder) {
    // These fixed numbers guard the order of the enumeration: inserting or moving a curve shifts
    // the later ones and fails here.
    EXPECT_EQ(static_cast<int>(engine::EaseCurve::EaseInQuad), 0);
    EXPECT_EQ(static_cast<int>(engine::EaseCurve::Linear), 21);
    EXPECT_EQ(static_cast<int>(engine::EaseCurve::Punch), 32);
    for (int i = 0; i < engine::kEaseCurveCount; ++i) {
        auto curve = static_cast<engine::EaseCurve>(i);
        // Name and FromName must be inverses over the whole enumeration, so a missing or doubled
        // name shows up.
        EXPECT_EQ(engine::Ease::FromName(engine::Ease::Name(curve)), curve) << i;
    }
    EXPECT_EQ(engine::Ease::Name(engine::EaseCurve::EaseOutBack), "EaseOutBack");
    // Lookup is case-sensitive, and an unknown or empty name gives an empty result, not a default
    // curve.
    EXPECT_FALSE(engine::Ease::FromName("easeOutBack"));
    EXPECT_FALSE(engine::Ease::FromName(""));
    // A value outside the enumeration eases like an unset field (EaseInQuad).
    EXPECT_FLOAT_EQ(engine::Ease::Evaluate(static_cast<engine::EaseCurve>(99), 0, 1, 0.5f), 0.25f);
}

}  // namespace

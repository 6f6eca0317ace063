// Easing curves by value, and the curve names.
#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/ease/ease.h"

namespace {

using lumen::Ease;
using lumen::EaseCurve;

struct CurveCase {
    EaseCurve curve;
    float at0, atHalf, at1;  // from 0 to 1
};

// Values worked out from the curves' formulas by hand.
const CurveCase kCurves[] = {
    {EaseCurve::EaseInQuad, 0, 0.25f, 1},
    {EaseCurve::EaseOutQuad, 0, 0.75f, 1},
    {EaseCurve::EaseInOutQuad, 0, 0.5f, 1},
    {EaseCurve::EaseInCubic, 0, 0.125f, 1},
    {EaseCurve::EaseOutCubic, 0, 0.875f, 1},
    {EaseCurve::EaseInOutCubic, 0, 0.5f, 1},
    {EaseCurve::EaseInQuart, 0, 0.0625f, 1},
    {EaseCurve::EaseOutQuart, 0, 0.9375f, 1},
    {EaseCurve::EaseInOutQuart, 0, 0.5f, 1},
    {EaseCurve::EaseInQuint, 0, 0.03125f, 1},
    {EaseCurve::EaseOutQuint, 0, 0.96875f, 1},
    {EaseCurve::EaseInOutQuint, 0, 0.5f, 1},
    {EaseCurve::EaseInSine, 0, 0.2928932f, 1},
    {EaseCurve::EaseOutSine, 0, 0.7071068f, 1},
    {EaseCurve::EaseInOutSine, 0, 0.5f, 1},
    {EaseCurve::EaseInExpo, 1.0f / 1024, 0.03125f, 1},  // no special case at 0
    {EaseCurve::EaseOutExpo, 0, 0.96875f, 1 - 1.0f / 1024},
    {EaseCurve::EaseInOutExpo, 0.5f / 1024, 0.5f, 1 - 0.5f / 1024},
    {EaseCurve::EaseInCirc, 0, 0.1339746f, 1},
    {EaseCurve::EaseOutCirc, 0, 0.8660254f, 1},
    {EaseCurve::EaseInOutCirc, 0, 0.5f, 1},
    {EaseCurve::Linear, 0, 0.5f, 1},
    {EaseCurve::Spring, 0, 1.0510135f, 1},
    {EaseCurve::EaseInBounce, 0, 0.234375f, 1},
    {EaseCurve::EaseOutBounce, 0, 0.765625f, 1},
    {EaseCurve::EaseInOutBounce, 0, 0.5f, 1},
    {EaseCurve::EaseInBack, 0, -0.0876975f, 1},
    {EaseCurve::EaseOutBack, 0, 1.0876975f, 1},
    {EaseCurve::EaseInOutBack, 0, 0.5f, 1},
    {EaseCurve::EaseInElastic, 0, -0.015625f, 1},
    {EaseCurve::EaseOutElastic, 0, 1.015625f, 1},
    {EaseCurve::EaseInOutElastic, 0, 0.5f, 1},
    {EaseCurve::Punch, 0, -0.0270633f, 0},  // a shake that settles back on start
};

TEST(CoreEase, CurvesAtStartMiddleAndEnd) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(std::string(Ease::Name(c.curve)));
        EXPECT_NEAR(Ease::Evaluate(c.curve, 0, 1, 0), c.at0, 1e-5f);
        EXPECT_NEAR(Ease::Evaluate(c.curve, 0, 1, 0.5f), c.atHalf, 1e-5f);
        EXPECT_NEAR(Ease::Evaluate(c.curve, 0, 1, 1), c.at1, 1e-5f);
        // Every curve scales with the change and shifts with the start.
        EXPECT_NEAR(Ease::Evaluate(c.curve, 10, 30, 0.5f), 10 + 20 * c.atHalf, 1e-4f);
    }
}

TEST(CoreEase, ClampsOnlyWhereTheCurveSaysSo) {
    EXPECT_FLOAT_EQ(Ease::Linear(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Ease::Linear(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Ease::Spring(0, 10, 2), 10);
    EXPECT_FLOAT_EQ(Ease::EaseInQuad(0, 10, 2), 40);  // not clamped
    EXPECT_FLOAT_EQ(Ease::EaseInExpo(0, 1, 0), 1.0f / 1024);
    EXPECT_FLOAT_EQ(Ease::Punch(5, 0), 0);
    EXPECT_FLOAT_EQ(Ease::Punch(5, 1), 0);
}

TEST(CoreEase, SlerpBlendsAnglesTheShortWayWithoutWrapping) {
    EXPECT_FLOAT_EQ(Ease::Slerp(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Ease::Slerp(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(Ease::Slerp(10, 90, 0.5f), 50);
}

TEST(CoreEase, VectorFormsEaseEachComponent) {
    struct V {
        float x, y, z;
    };
    V out = Ease::EaseOutSine(V{0, 10, -2}, V{2, 20, 2}, 0.5f);
    EXPECT_NEAR(out.x, 2 * 0.7071068f, 1e-5f);
    EXPECT_NEAR(out.y, 10 + 10 * 0.7071068f, 1e-4f);
    EXPECT_NEAR(out.z, -2 + 4 * 0.7071068f, 1e-5f);
    EXPECT_NEAR(Ease::EaseOutCirc(V{0, 0, 0}, V{1, 1, 1}, 0.5f).y, 0.8660254f, 1e-5f);
}

TEST(CoreEase, NamesFollowTheEnumerationOrder) {
    EXPECT_EQ(static_cast<int>(EaseCurve::EaseInQuad), 0);
    EXPECT_EQ(static_cast<int>(EaseCurve::Linear), 21);
    EXPECT_EQ(static_cast<int>(EaseCurve::Punch), 32);
    for (int i = 0; i < lumen::kEaseCurveCount; ++i) {
        auto curve = static_cast<EaseCurve>(i);
        EXPECT_EQ(Ease::FromName(Ease::Name(curve)), curve) << i;
    }
    EXPECT_EQ(Ease::Name(EaseCurve::EaseOutBack), "EaseOutBack");
    EXPECT_FALSE(Ease::FromName("easeOutBack"));
    EXPECT_FALSE(Ease::FromName(""));
    // A value outside the enumeration eases like an unset field (EaseInQuad).
    EXPECT_FLOAT_EQ(Ease::Evaluate(static_cast<EaseCurve>(99), 0, 1, 0.5f), 0.25f);
}

}  // namespace

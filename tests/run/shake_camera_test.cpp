// Camera shake: length, lengthening, fading out and rest.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "run/shake.h"
#include "support/engine_harness.h"

namespace lumen {
namespace {

class ShakeTest : public ::testing::Test {
  protected:
    ShakeTest() {
        cam = engine::CreateObject("camera");
        cam->transform()->SetLocalPosition(rest);
        shake = cam->AddComponent<Shake>();
    }
    float Offset() { return (cam->transform()->localPosition() - rest).magnitude(); }

    engine::EngineHarness h;
    const engine::Vec3 rest{1, 2, -10};
    engine::SceneObject* cam;
    Shake* shake;
};

TEST_F(ShakeTest, AddShakeNeverOutlastsTheShakesOwnLength) {
    shake->AddShake(2);  // no shake has run yet: nothing to lengthen
    EXPECT_EQ(shake->shakeDuration, 0);
    shake->StartShake(1);
    shake->AddShake(5);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 1);
    h.Step(1.2f);
    EXPECT_EQ(shake->shakeDuration, 0);
    // After it ended a new one starts, at most as long as the last.
    shake->AddShake(0.5f);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.5f);
    shake->AddShake(3);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 1);
}

TEST_F(ShakeTest, ShakesWithinItsRadiusInRealTimeThenRestsWhereItStarted) {
    shake->StartShake(0.5f);
    engine::Time::SetTimeScale(0);  // counted in real time: a paused game still stops shaking
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        h.StepFrames(1);
        EXPECT_LE(Offset(), shake->shakeAmount + 1e-4);
        largest = std::max(largest, Offset());
    }
    EXPECT_GT(largest, 0.05f);
    h.Step(0.3f);
    EXPECT_EQ(shake->shakeDuration, 0);
    EXPECT_EQ(Offset(), 0);
    engine::Time::SetTimeScale(1);

    // The U key starts a three-second shake.
    h.backend().PushKeyDown(Shake::kShakeKey);
    h.StepFrames(1);
    EXPECT_NEAR(shake->shakeTime, 3, 1e-6);
    EXPECT_GT(shake->shakeDuration, 2.9f);
}

TEST_F(ShakeTest, ADampenedShakeBarelyMovesOnItsLastFrame) {
    shake->WillShakeDampen = true;
    shake->StartShake(1);
    h.Step(1.0f - 1.5f / 60);
    ASSERT_GT(shake->shakeDuration, 0);
    h.StepFrames(1);
    EXPECT_LT(Offset(), shake->shakeAmount * 0.02f);
}

}  // namespace
}  // namespace lumen

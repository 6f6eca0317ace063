// The time multipliers over the engine's frame time.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "run/time_manager.h"
#include "support/engine_harness.h"

namespace lumen {
namespace {

TEST(TimeManagerTest, MultipliersScaleTheEnginesFrameTimes) {
    engine::EngineHarness h;
    h.StepFrames(1);
    const float dt = engine::Time::deltaTime();
    EXPECT_FLOAT_EQ(TimeManager::DeltaTime(), dt);
    EXPECT_FLOAT_EQ(TimeManager::FixedDeltaTime(), engine::Time::fixedDeltaTime());
    EXPECT_EQ(&TimeManager::instance(), &TimeManager::instance());

    TimeManager::GeneralTimeMultiplier = 2;
    TimeManager::PlayerTimeMultiplier = 0.5f;
    TimeManager::EnemyTimeMultiplier = 3;
    EXPECT_FLOAT_EQ(TimeManager::DeltaTime(), 2 * dt);
    EXPECT_FLOAT_EQ(TimeManager::PlayerDeltaTime(), dt);
    EXPECT_FLOAT_EQ(TimeManager::EnemyDeltaTime(), 6 * dt);
    EXPECT_FLOAT_EQ(TimeManager::FixedDeltaTime(), 2 * engine::Time::fixedDeltaTime());

    // The game's time scale counts too: a paused game gives no time to scale.
    engine::Time::SetTimeScale(0);
    h.StepFrames(1);
    EXPECT_EQ(TimeManager::PlayerDeltaTime(), 0);
    engine::Time::SetTimeScale(1);
    TimeManager::GeneralTimeMultiplier = TimeManager::PlayerTimeMultiplier =
        TimeManager::EnemyTimeMultiplier = 1;
}

}  // namespace
}  // namespace lumen

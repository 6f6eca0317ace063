/*
 * Checks which haptic pattern each vibration plays, on which platform, and how the on/off switch
 * is kept. Each test makes a manager for one platform and then uses the static calls, which work
 * on that instance. A fake device records the number of plays and the last pattern, so silence
 * shows as an unchanged total.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/haptics.h"
#include "platform/store/prefs.h"
#include "services/haptic_manager.h"

namespace lumen {
namespace {

class HapticManagerTest : public ::testing::Test {
  protected:
    HapticManager* Make(engine::RuntimePlatform platform) {
        return engine::CreateObject("HapticManager")
            ->AddComponent<HapticManager>(&prefs_, &haptics_, platform);
    }

    engine::Engine engine_;
    engine::Prefs prefs_;
    engine::FakeHaptics haptics_;
};

TEST_F(HapticManagerTest, PlaysThePatternOfEachVibrationOnAndroid) {
    Make(engine::RuntimePlatform::Android);
    using engine::HapticType;
    const std::pair<Vibration, HapticType> cases[] = {
        {Vibration::Micro, HapticType::Selection},     {Vibration::Light, HapticType::LightImpact},
        {Vibration::Medium, HapticType::MediumImpact}, {Vibration::Heavy, HapticType::HeavyImpact},
        {Vibration::Success, HapticType::Success},     {Vibration::Warning, HapticType::Warning},
        {Vibration::Failure, HapticType::Failure},     {Vibration::Full, HapticType::Default},
    };
    for (auto [vibration, type] : cases) {
        // The total is compared before and after as well as the type, since a repeated or missing
        // play could leave the last type looking right.
        const int before = haptics_.total;
        HapticManager::Vibrate(vibration, true);
        EXPECT_EQ(haptics_.total, before + 1);
        EXPECT_EQ(haptics_.last, type);
    }
    HapticManager::Vibrate(Vibration::None, true);
    // The eight cases above played once each, and None adds nothing to them.
    EXPECT_EQ(haptics_.total, 8);
}

TEST_F(HapticManagerTest, OnlyAndroidVibrates) {
    Make(engine::RuntimePlatform::IPhonePlayer);
    // The platform is recognised as iOS, yet a heavy vibration still plays nothing there.
    EXPECT_TRUE(HapticManager::iOS());
    HapticManager::Vibrate(Vibration::Heavy, true);
    EXPECT_EQ(haptics_.total, 0);
}

TEST_F(HapticManagerTest, TheSwitchIsStoredAndReadBackAtStart) {
    Make(engine::RuntimePlatform::Android);
    EXPECT_FALSE(HapticManager::IsDisabled());  // nothing stored: on
    HapticManager::SetDisabled(true);
    // The stored value is the reverse of the argument: disabled is 0 and enabled is 1. The default
    // of -1 shows that a value was really written.
    EXPECT_EQ(prefs_.GetInt(HapticManager::HAPTIC_FEEDBACK_DISABLED_KEY, -1), 0);
    HapticManager::Vibrate(Vibration::Micro, true);
    EXPECT_EQ(haptics_.total, 0);

    // A restart: a new manager over the same store starts switched off.
    engine::DestroyImmediate(HapticManager::Instance()->sceneObject());
    Make(engine::RuntimePlatform::Android);
    EXPECT_TRUE(HapticManager::IsDisabled());
    HapticManager::Vibrate(Vibration::Micro, true);
    EXPECT_EQ(haptics_.total, 0);

    HapticManager::SetDisabled(false);
    EXPECT_EQ(prefs_.GetInt(HapticManager::HAPTIC_FEEDBACK_DISABLED_KEY, -1), 1);
    HapticManager::Vibrate(Vibration::Micro, true);
    EXPECT_EQ(haptics_.total, 1);
}

}  // namespace
}  // namespace lumen

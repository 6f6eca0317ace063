/*
 * Keeps the player's vibration switch and turns the game's vibration kinds into the platform's
 * haptic types. Awake reads the switch from the prefs and SetDisabled writes it back. The static
 * methods go through Instance(), so without a manager they answer false or do nothing. Vibrate
 * plays on Android alone, and only with a haptics service present.
 */
#include "services/haptic_manager.h"

#include "platform/services/haptics.h"
#include "platform/store/prefs.h"

namespace lumen {

HapticManager::HapticManager(engine::Prefs* prefs, engine::Haptics* haptics,
                             engine::RuntimePlatform platform)
    : prefs_(prefs), haptics_(haptics), platform_(platform) {
    // Without prefs from the caller the manager owns a store of its own, so the later reads and
    // writes need no null check.
    if (!prefs_) {
        ownPrefs_ = std::make_unique<engine::Prefs>();
        prefs_ = ownPrefs_.get();
    }
}

HapticManager::~HapticManager() = default;

void HapticManager::Awake() {
    SceneSingleton<HapticManager>::Awake();
    // The stored number means enabled, despite the key's name: 0 is off, 1 is on. A missing key
    // reads as 1, so vibration starts switched on.
    isDisabled = prefs_->GetInt(HAPTIC_FEEDBACK_DISABLED_KEY, 1) == 0;
}

bool HapticManager::IsDisabled() {
    HapticManager* self = Instance();
    return self && self->isDisabled;
}

void HapticManager::SetDisabled(bool value) {
    HapticManager* self = Instance();
    if (!self) return;
    self->isDisabled = value;
    // Must stay the mirror of the test in Awake: disabled is written as 0.
    self->prefs_->SetInt(HAPTIC_FEEDBACK_DISABLED_KEY, value ? 0 : 1);
}

bool HapticManager::Android() {
    HapticManager* self = Instance();
    return self && self->platform_ == engine::RuntimePlatform::Android;
}

bool HapticManager::iOS() {
    HapticManager* self = Instance();
    return self && self->platform_ == engine::RuntimePlatform::IPhonePlayer;
}

bool HapticManager::IsVibrationSupported() {
    HapticManager* self = Instance();
    return self && self->haptics_ && self->haptics_->IsVibrationSupported();
}

void HapticManager::Vibrate(Vibration vibration, bool) {
    HapticManager* self = Instance();
    if (!self || vibration == Vibration::None || self->isDisabled) return;
    if (!Android() || !self->haptics_) return;
    using engine::HapticType;
    HapticType type = HapticType::Default;
    switch (vibration) {
        case Vibration::Micro:
            type = HapticType::Selection;
            break;
        case Vibration::Light:
            type = HapticType::LightImpact;
            break;
        case Vibration::Medium:
            type = HapticType::MediumImpact;
            break;
        case Vibration::Heavy:
            type = HapticType::HeavyImpact;
            break;
        case Vibration::Success:
            type = HapticType::Success;
            break;
        case Vibration::Warning:
            type = HapticType::Warning;
            break;
        case Vibration::Failure:
            type = HapticType::Failure;
            break;
        // A kind without a case above still plays, as the default haptic.
        default:
            type = HapticType::Default;
            break;
    }
    self->haptics_->Play(type);
}

}  // namespace lumen

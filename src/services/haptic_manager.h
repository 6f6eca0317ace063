#pragma once

#include <cstdint>

#include "platform/store/application.h"
#include "toolkit/scene_singleton.h"

namespace engine {
class Prefs;
class Haptics;
}  // namespace engine

namespace lumen {

// A vibration by strength or meaning.
enum class Vibration : int32_t {
    None,
    Micro,
    Light,
    Medium,
    Heavy,
    Success,
    Warning,
    Failure,
    Full,
};

// One call for a short vibration and one switch to turn vibration off. Only Android phones
// vibrate; elsewhere a request does nothing. The switch is read back from the preference
// store when the component wakes, so a vibration switched off stays off after a restart.
class HapticManager : public SceneSingleton<HapticManager> {
  public:
    // Not owned; a null haptics never vibrates, null prefs keep the switch in memory.
    HapticManager(engine::Prefs* prefs, engine::Haptics* haptics, engine::RuntimePlatform platform);
    ~HapticManager() override;

    static constexpr const char* HAPTIC_FEEDBACK_DISABLED_KEY = "HapticFeedbackDisabled";
    bool isDisabled = false;

    static bool IsDisabled();
    // Stores 0 while switched off, 1 while on (the opposite of the flag).
    static void SetDisabled(bool value);
    // Vibrates unless `vibration` is None or vibration is switched off. The second argument
    // has no effect.
    static void Vibrate(Vibration vibration, bool replaceIfNoHapticFeedbackSupported = false);

    static bool Android();
    static bool iOS();
    static bool IsHapticFeedbackSupported() { return true; }
    static bool IsVibrationSupported();

  protected:
    void Awake() override;

  private:
    engine::Prefs* prefs_;
    std::unique_ptr<engine::Prefs> ownPrefs_;
    engine::Haptics* haptics_;
    engine::RuntimePlatform platform_;
};

}  // namespace lumen

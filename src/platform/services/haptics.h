#pragma once

#include <array>
#include <cstddef>

namespace engine {

// The patterns a phone's haptics package plays.
enum class HapticType {
    Selection,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Success,
    Warning,
    Failure,
    Default,  // the device's plain vibration
};
inline constexpr size_t kHapticTypeCount = static_cast<size_t>(HapticType::Default) + 1;

// The phone's vibration.
class Haptics {
  public:
    virtual ~Haptics() = default;
    // The device says it can vibrate.
    virtual bool IsVibrationSupported() const = 0;
    // A short vibration of that pattern; returns at once.
    virtual void Play(HapticType type) = 0;
};

// Desktops do not vibrate.
class DesktopHaptics : public Haptics {
  public:
    bool IsVibrationSupported() const override { return false; }
    void Play(HapticType) override {}
};

// Counts what was played, by pattern.
class FakeHaptics : public Haptics {
  public:
    bool IsVibrationSupported() const override { return supported; }
    void Play(HapticType type) override {
        ++played[static_cast<size_t>(type)];
        last = type;
        ++total;
    }
    int Count(HapticType type) const { return played[static_cast<size_t>(type)]; }

    bool supported = true;
    std::array<int, kHapticTypeCount> played{};
    HapticType last = HapticType::Default;
    int total = 0;
};

}  // namespace engine

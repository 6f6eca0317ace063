#pragma once
// The --autoplay bot: plays through the real input path as a person would. It taps buttons
// where they are on screen (start, collect, spin, close), and during a run it releases a
// finger on the road to reverse the car whenever an obstacle is about to cross its path.

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/crypto/big_integer.h"
#include "run/crossing_forecast.h"

namespace engine {
class Engine;
class Button;
}  // namespace engine

namespace lumen {

class RescueScene;
class RescueRepeat;

// Hands a pointer event to the backend, which delivers it at the next frame's input step.
using AutoplayInject = std::function<void(const engine::BackendEvent&)>;

class Autoplay : public engine::Script {
  public:
    explicit Autoplay(AutoplayInject inject);

    // Seconds a person takes between two taps on the menus.
    float menuPause = 0.8f;
    // How far ahead the bot looks, seconds.
    float lookAhead = 2.0f;
    // Upgrades are bought only from gold above this many times the gold at the start.
    int goldReserve = 2;

    int runsStarted() const { return runsStarted_; }
    int reverses() const { return reverses_; }

  protected:
    // After everything else has moved, so it sees the frame as drawn.
    int ExecutionOrder() const override { return 10000; }
    void Update() override;

  private:
    void Drive(RescueScene& scene, RescueRepeat& repeat);
    // In the garage: buys the cheaper of capacity and rescue rate while gold is spare.
    bool Upgrade();
    bool Menus();
    engine::Button* FindButton(const std::vector<std::string>& names, const char* under,
                               const char* notUnder) const;
    void Tap(engine::Vec2 screen);
    // Taps a button once it has been on screen for a moment, as a person reads before
    // tapping; true when it tapped or is about to.
    bool Press(engine::Button& button);
    void TapButton(engine::Button& button);

    AutoplayInject inject_;
    float menuWait_ = 1.5f;  // the first look around after the game has loaded
    int tapCooldown_ = 0;    // frames until the last release has reached the car
    int runsStarted_ = 0;
    int reverses_ = 0;
    float wheelOpenFor_ = 0;
    bool spun_ = false;
    engine::Ref<engine::Button> noticed_;  // the button the bot is about to tap
    bool startGoldKnown_ = false;
    engine::BigInteger startGold_;
};

// Adds the bot to the engine's scene; call once, after the game scene is built. Its taps go
// through `inject` into the backend's event queue; left empty, the engine's backend is
// wrapped so that the taps arrive after the platform's own events at each input step.
void InstallAutoplay(engine::Engine& engine, AutoplayInject inject = {});

}  // namespace lumen

#pragma once
// The --autoplay bot: plays through the real input path as a person would. It taps buttons
// where they are on screen (start, collect, spin, close), and during a run it releases a
// finger on the road to reverse the car whenever an obstacle is about to cross its path.

#include <functional>
#include <random>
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

// Perfect: reacts within two frames and buys only fewer trips (capacity, rescue rate).
// Human: reacts a quarter of a second late (give or take), as a person does, plans its
// turns for that delay, and buys the cheapest upgrade it can afford, income included.
enum class AutoplayStyle { Perfect, Human };

class Autoplay : public engine::Script {
  public:
    explicit Autoplay(AutoplayInject inject, AutoplayStyle style = AutoplayStyle::Perfect);

    // Seconds a person takes between two taps on the menus.
    float menuPause = 0.8f;
    // How far ahead the bot looks, seconds.
    float lookAhead = 2.0f;
    // Upgrades are bought only from gold above this many times the gold at the start.
    int goldReserve = 2;

    int runsStarted() const { return runsStarted_; }
    int reverses() const { return reverses_; }
    AutoplayStyle style() const { return style_; }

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
    // Lifts the finger on the road: the car turns once the release reaches it.
    void Release();

    // Frames between seeing that the car must turn and the release: none for the perfect
    // bot, 13 to 19 for a person (drawn from the bot's own generator, so the game's random
    // draws stay as they are).
    int ReactionFrames();

    AutoplayInject inject_;
    AutoplayStyle style_;
    std::minstd_rand reactions_{1};
    int pendingTap_ = 0;     // frames until a decided release is made; 0: none pending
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

// What a bot of `style` plans its turns for: when its release turns the car (its reaction
// and the tap's way to the car) and how soon it can turn again.
run::Reflexes ReflexesOf(AutoplayStyle style);

// Adds the bot to the engine's scene; call once, after the game scene is built. Its taps go
// through `inject` into the backend's event queue; left empty, the engine's backend is
// wrapped so that the taps arrive after the platform's own events at each input step.
void InstallAutoplay(engine::Engine& engine, AutoplayInject inject = {},
                     AutoplayStyle style = AutoplayStyle::Perfect);

}  // namespace lumen

// A small scene of the engine alone, shown until the game's own scene is plugged in: a
// camera over a few cars, world and canvas texts, a radial ring filling in and a button.
#pragma once

#include "game/game_scene.h"

namespace engine {
class Engine;
}

namespace lumen {

// Where the demo puts things, so tests can look for them in a screenshot (screen pixels on
// the 720 x 1280 screen, origin bottom-left).
struct DemoLayout {
    static constexpr float kRingX = 360, kRingY = 380, kRingSize = 220;
    static constexpr float kRingPeriod = 4;  // seconds for one full sweep
    static constexpr float kButtonX = 360, kButtonY = 150;
    static constexpr float kTitleY = 1180;
};

void BuildDemoScene(engine::Engine& engine, const AppContext& context);

}  // namespace lumen

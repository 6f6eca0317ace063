#pragma once
// The --autoplay bot: plays through the real input path as a person would.

namespace engine {
class Engine;
}

namespace lumen {

// Adds the bot to the engine's scene; call once, after the game scene is built.
void InstallAutoplay(engine::Engine& engine);

}  // namespace lumen

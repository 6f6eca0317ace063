// The one scene of the game and what the program start hands to its builder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "game/cli.h"

namespace engine {
class Engine;
class Backend;
struct Application;
class Prefs;
class Settings;
struct Services;
}  // namespace engine

namespace lumen {

class DumpProviders;

// Set up by the program start before the scene is built; every pointer outlives the scene.
struct AppContext {
    const CommandLine* commandLine = nullptr;
    // Platform, language, persistent-data folder and URL opener, read from SDL.
    engine::Application* application = nullptr;
    // Where subsystems register their part of --dump ("record", "panels", "run").
    DumpProviders* dump = nullptr;
    engine::Backend* backend = nullptr;
    // Writes the frame shown as a PNG (F12); empty where nothing can be saved.
    std::function<bool(const std::filesystem::path&, std::string&)> saveScreenshot;
    bool headless = false;  // offscreen, virtual time, no audio device
    std::uint32_t seed = 0;
    std::filesystem::path assetsRoot;
    // Stand-ins for tests; null: the settings are loaded, the preference store opens in the
    // persistent-data folder and the desktop services are used.
    const engine::Settings* settings = nullptr;
    engine::Prefs* prefs = nullptr;
    engine::Services* services = nullptr;
};

// Builds every service, canvas, panel and run scene into the engine's scene. Called once,
// after the frame systems are installed and before the first frame.
void BuildGameScene(engine::Engine& engine, const AppContext& context);

}  // namespace lumen

// The platform pieces the game's services lean on for the whole game: settings, the
// preference store, the outside services and the HTTP client. The engine owns the host as a
// frame system and destroys it after the scene, so no script outlives what it points at.
#pragma once

#include <memory>

#include "platform/core/frame_system.h"
#include "platform/net/http_client.h"
#include "platform/services/services.h"
#include "platform/store/prefs.h"
#include "platform/store/settings.h"

namespace lumen {

class GameHost : public engine::FrameSystem {
  public:
    // Borrowed pieces (tests hand in fakes) are used as they are; missing ones are made here:
    // the settings from the assets and the data folder, prefs.sqlite in the data folder (in
    // memory without one), the desktop services.
    struct Borrowed {
        const engine::Settings* settings = nullptr;
        engine::Prefs* prefs = nullptr;
        engine::Services* services = nullptr;
    };
    GameHost(Borrowed borrowed, const std::filesystem::path& assetsRoot,
             const std::filesystem::path& dataFolder);

    const engine::Settings& settings() const { return *settings_; }
    engine::Prefs& prefs() { return *prefs_; }
    engine::Services& services() { return *services_; }
    engine::HttpClient& http() { return http_; }

    // The services' timers and the network move on real time, once a frame.
    void Animate(float deltaTime, float unscaledDeltaTime) override;

  private:
    engine::Settings ownSettings_;
    std::unique_ptr<engine::Prefs> ownPrefs_;
    engine::Services ownServices_;
    const engine::Settings* settings_;
    engine::Prefs* prefs_;
    engine::Services* services_;
    engine::HttpClient http_;
};

}  // namespace lumen

/*
 * Settles for each platform piece whether the borrowed one or one made here is used, then reaches
 * it through a single pointer. Once a frame it moves the services and the HTTP client on.
 */
#include "game/game_host.h"

#include "platform/core/log.h"

namespace lumen {

GameHost::GameHost(Borrowed borrowed, const std::filesystem::path& assetsRoot,
                   const std::filesystem::path& dataFolder)
    : settings_(borrowed.settings), prefs_(borrowed.prefs), services_(borrowed.services) {
    if (!settings_) {
        ownSettings_ = engine::Settings::Load(assetsRoot / engine::Settings::kFileName, dataFolder);
        // Points into this object, so the host has to stay at one address.
        settings_ = &ownSettings_;
    }
    if (!prefs_) {
        ownPrefs_ = dataFolder.empty() ? std::make_unique<engine::Prefs>()
                                       : std::make_unique<engine::Prefs>(dataFolder);
        prefs_ = ownPrefs_.get();
    }
    if (!services_) {
        // Reads the settings through settings_, so that pointer must be settled first.
        ownServices_ = engine::Services::Desktop(*settings_, dataFolder);
        services_ = &ownServices_;
    }
}

void GameHost::Animate(float, float unscaledDeltaTime) {
    services_->Update(unscaledDeltaTime);
    http_.Poll();
}

}  // namespace lumen

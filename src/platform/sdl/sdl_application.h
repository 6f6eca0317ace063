// Application facts read from SDL: the platform, the system language from the preferred
// locales, the persistent-data folder from SDL's pref path, and SDL_OpenURL as the opener.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/store/application.h"
#include "platform/store/url_opener.h"

namespace engine::sdl {

inline constexpr const char* kPrefOrg = "Tidewell";
inline constexpr const char* kPrefApp = "lumenroad";

// Opens addresses with SDL_OpenURL (the system's handler; never a shell).
class SdlUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url) override;
};

// SDL_GetPlatform() as the engine's platform name (desktop Linux is the Linux player).
RuntimePlatform SdlPlatform();

// The first of the user's preferred locales; the locale environment when SDL knows none.
SystemLanguage SdlSystemLanguage();

// SDL's per-user folder for org "Tidewell", app "lumenroad" (created by SDL); none when SDL
// cannot make one.
std::optional<std::string> SdlPrefPath();

// Fills platform, language, persistent-data folder (dataDir when given) and the URL opener.
void FillApplication(Application& app, const std::optional<std::string>& dataDir);

}  // namespace engine::sdl

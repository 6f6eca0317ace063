/*
 * Collects what SDL knows about the machine into an Application record. FillApplication drives it:
 * it asks for the platform and the language, settles the data folder, then installs a new
 * SdlUrlOpener. A folder that cannot be had is logged and the rest is still filled in.
 */
#include "platform/sdl/sdl_application.h"

#include <SDL.h>

#include <string_view>

#include "platform/core/log.h"

namespace engine::sdl {

bool SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("OpenURL: the system did not open " + url + ": " + SDL_GetError());
    return false;
}

RuntimePlatform SdlPlatform() {
    const std::string_view name = SDL_GetPlatform();
    if (name == "Android") return RuntimePlatform::Android;
    if (name == "iOS") return RuntimePlatform::IPhonePlayer;
    if (name == "Windows") return RuntimePlatform::WindowsPlayer;
    if (name == "Mac OS X") return RuntimePlatform::OSXPlayer;
    if (name == "Linux") return RuntimePlatform::LinuxPlayer;
    return DesktopPlayerPlatform();
}

SystemLanguage SdlSystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string first;
        if (locales[0].language) {
            first = locales[0].language;
            if (locales[0].country) first += std::string("_") + locales[0].country;
        }
        // The language and country strings belong to SDL's block, so they are copied into `first`
        // before this free. Language "pt" with country "BR" has become "pt_BR" by now.
        SDL_free(locales);
        if (!first.empty()) return LanguageFromLocale(first);
    }
    return LanguageFromEnvironment();
}

std::optional<std::string> SdlPrefPath() {
    char* path = SDL_GetPrefPath(kPrefOrg, kPrefApp);
    if (!path) return std::nullopt;
    std::string out = path;
    SDL_free(path);
    return out;
}

void FillApplication(Application& app, const std::optional<std::string>& dataDir) {
    app.platform = SdlPlatform();
    app.isEditor = false;
    app.systemLanguage = SdlSystemLanguage();
    // A given dataDir wins, and SDL is then not asked, so it creates no folder. With neither
    // source, persistentDataPath keeps the value it came with.
    if (dataDir) {
        app.persistentDataPath = *dataDir;
    } else if (auto pref = SdlPrefPath()) {
        app.persistentDataPath = *pref;
    } else {
        Log::Warning(std::string("no persistent-data folder: ") + SDL_GetError());
    }
    app.urlOpener = std::make_unique<SdlUrlOpener>();
}

}  // namespace engine::sdl

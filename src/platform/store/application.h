#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lumen_version.h"
#include "platform/store/url_opener.h"

namespace engine {

// Where the game runs. Names are the ones the game data and the upload use ("Android",
// "IPhonePlayer", ...).
enum class RuntimePlatform {
    Android,
    IPhonePlayer,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    OSXEditor,
    LinuxPlayer,
    LinuxEditor,
    WebGLPlayer,  // a browser
};

std::string_view ToString(RuntimePlatform platform);

// The player of the desktop this build was compiled for.
RuntimePlatform DesktopPlayerPlatform();

// The device's language, by the usual engine names.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

std::string_view ToString(SystemLanguage language);

// Chinese, Chinese Simplified or Chinese Traditional: the languages that read the zh texts.
bool IsChinese(SystemLanguage language);

// From a locale name such as "zh_CN.UTF-8", "zh-Hant-TW", "en_US" or "pt-BR" (POSIX or
// BCP 47 form): zh with CN/SG/Hans is ChineseSimplified, with TW/HK/MO/Hant
// ChineseTraditional, plain zh Chinese; an empty, "C" or "POSIX" locale is English.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The language of the process's locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
SystemLanguage LanguageFromEnvironment();

// Facts about the running application. Plain data owned by the engine's platform services;
// the backend fills it in at start.
struct Application {
    RuntimePlatform platform = DesktopPlayerPlatform();
    bool isEditor = false;
    bool isPlaying = true;  // false only in an editor's edit mode
    SystemLanguage systemLanguage = SystemLanguage::English;
    std::string persistentDataPath;       // prefs, table overrides, analytics log
    std::string version = LUMEN_VERSION;  // names the table override folder too
    int targetFrameRate = 60;

    // Who opens addresses; the backend plugs in the system's opener. None: nothing opens.
    std::unique_ptr<UrlOpener> urlOpener;

    // Hands the address to urlOpener. Refuses (with a warning) an address without a scheme
    // or holding spaces or control characters. True when the opener accepted it.
    bool OpenURL(std::string_view url);

    // Asks the main loop to end after the current frame.
    void Quit() { quitRequested = true; }
    bool quitRequested = false;
};

// The screen (or window) size in pixels; the backend keeps it current.
struct Screen {
    int width = 720;
    int height = 1280;
};

}  // namespace engine

/*
 * Turns platform and language values into names, works out a language from locale text, and checks
 * addresses before opening them. LanguageFromEnvironment picks the first entry of one variable and
 * passes it to LanguageFromLocale, which looks up the code before the first separator in a table
 * and sends zh to a separate subtag scan. OpenURL tests the text first and then calls the opener,
 * if there is one.
 */
#include "platform/store/application.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/core/log.h"

namespace engine {

namespace {

// Indexed by the enum's value, so the order must match RuntimePlatform: WebGLPlayer is value 8 and
// the ninth name.
constexpr std::array<std::string_view, 9> kPlatformNames = {
    "Android",   "IPhonePlayer", "WindowsPlayer", "WindowsEditor", "OSXPlayer",
    "OSXEditor", "LinuxPlayer",  "LinuxEditor",   "WebGLPlayer",
};

constexpr std::array<std::string_view, 43> kLanguageNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};
// Catches a missing or extra name, as Unknown is the last enumerator (42, so 43 names). It can't
// notice two names swapped, so the order still has to be kept by hand.
static_assert(kLanguageNames.size() == static_cast<size_t>(SystemLanguage::Unknown) + 1);

// ISO 639 codes of the languages above (Chinese is handled apart, by region and script).
constexpr std::pair<std::string_view, SystemLanguage> kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
};

// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char above 0x7f can be.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The first recognised tag decides, so "-Hans-HK" is Simplified although HK alone means
// Traditional. Unrecognised tags are skipped.
SystemLanguage ChineseFromSubtags(std::string_view rest) {
    // rest holds what followed "zh": "_CN.UTF-8", "-Hant-TW", "_TW@stroke", ...
    std::string tags = Lower(rest.substr(0, rest.find_first_of(".@")));
    // start sits on a separator and the tag begins one past it. For "-hant-tw", start is 0 and end
    // is 5, so the tag is the 4 characters "hant"; for "_cn", end is npos and the tag runs to the
    // end of the text.
    size_t start = 0;
    while (start < tags.size()) {
        size_t end = tags.find_first_of("-_", start + 1);
        std::string tag = tags.substr(start + 1, end == std::string::npos ? end : end - start - 1);
        if (tag == "hans" || tag == "cn" || tag == "sg") return SystemLanguage::ChineseSimplified;
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") {
            return SystemLanguage::ChineseTraditional;
        }
        if (end == std::string::npos) break;
        start = end;
    }
    return SystemLanguage::Chinese;
}

bool HasUrlScheme(std::string_view url) {
    const size_t colon = url.find(':');
    // Rules out an empty text too, since it has no colon, so url[0] below is there to read.
    if (colon == 0 || colon == std::string_view::npos) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    // Checks the part before the colon: "mailto:x" passes, while "docs/a:b" fails on the slash.
    return std::all_of(url.begin(), url.begin() + static_cast<long>(colon), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}

}  // namespace

std::string_view ToString(RuntimePlatform platform) {
    return kPlatformNames[static_cast<size_t>(platform)];
}

RuntimePlatform DesktopPlayerPlatform() {
#if defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

std::string_view ToString(SystemLanguage language) {
    return kLanguageNames[static_cast<size_t>(language)];
}

bool IsChinese(SystemLanguage language) {
    return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
           language == SystemLanguage::ChineseTraditional;
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
        return SystemLanguage::English;
    }
    // With no separator codeEnd is npos and substr takes the whole text, so "de" and "de_AT.UTF-8"
    // both give "de".
    const size_t codeEnd = locale.find_first_of("-_.@");
    const std::string code = Lower(locale.substr(0, codeEnd));
    if (code == "zh") {
        // The separator stays at the front of what is passed on, as the subtag scan expects one
        // there. A bare "zh" passes an empty text and comes back as Chinese.
        return ChineseFromSubtags(codeEnd == std::string_view::npos ? std::string_view()
                                                                    : locale.substr(codeEnd));
    }
    // A linear search is enough for this short table. Several codes may share a language, as "no",
    // "nb" and "nn" do.
    for (const auto& [iso, language] : kLanguageCodes) {
        if (code == iso) return language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromEnvironment() {
    // LANGUAGE is a colon-separated preference list; its first entry wins.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An unset or empty variable gives way to the next one in the list.
        if (!value || !*value) continue;
        std::string_view first(value);
        first = first.substr(0, first.find(':'));
        // The first non-empty entry is final, even when it maps to Unknown. A value such as ":de"
        // has an empty first entry, so the search goes on to the next variable, not to "de".
        if (!first.empty()) return LanguageFromLocale(first);
    }
    return SystemLanguage::English;
}

bool Application::OpenURL(std::string_view url) {
    // Rejects bytes up to the space and DEL; bytes above 0x7f pass. An empty address gets through
    // this test and is refused by the scheme test.
    const bool clean = std::none_of(url.begin(), url.end(),
                                    [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
    if (!clean || !HasUrlScheme(url)) {
        Log::Warning("Application: refused to open \"" + std::string(url) + "\"");
        return false;
    }
    // Tested after the address, so a malformed address gets the same warning whether or not an
    // opener is plugged in.
    if (!urlOpener) {
        Log::Warning("Application: no way to open " + std::string(url) + " here");
        return false;
    }
    return urlOpener->Open(std::string(url));
}

}  // namespace engine

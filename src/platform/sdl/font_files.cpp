#include "platform/sdl/font_files.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace engine::sdl {
namespace {

constexpr int kFaces = 3;

std::string_view DebianPath(FontFace face) {
    switch (face) {
        case FontFace::Regular:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        case FontFace::Bold:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        case FontFace::Cjk:
            return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    }
    return {};
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

std::string Match(FcConfig* config, std::string_view pattern) {
    const std::string text(pattern);
    Pattern asked(FcNameParse(reinterpret_cast<const FcChar8*>(text.c_str())));
    if (!asked) return {};
    FcConfigSubstitute(config, asked.get(), FcMatchPattern);
    FcDefaultSubstitute(asked.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(config, asked.get(), &result));
    FcChar8* file = nullptr;
    if (!found || FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return {};
    return reinterpret_cast<const char*>(file);
}

struct Lookup {
    std::array<std::string, kFaces> files;
    std::vector<std::pair<LogLevel, std::string>> notes;  // logged by the drawing thread
};

Lookup LookupAll() {
    // A configuration of our own, freed once the three files are known, rather than
    // fontconfig's process-wide one, which it never frees.
    Config config(FcInitLoadConfigAndFonts());
    Lookup found;
    for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Cjk}) {
        std::string file = config ? Match(config.get(), FontPattern(face)) : std::string();
        if (file.empty()) {
            file = DebianPath(face);
            found.notes.emplace_back(LogLevel::Warning, "text: fontconfig has no font for \"" +
                                                            std::string(FontPattern(face)) +
                                                            "\"; trying " + file);
        }
        found.notes.emplace_back(LogLevel::Debug,
                                 "text: " + std::string(FontPattern(face)) + " is " + file);
        found.files[static_cast<size_t>(face)] = std::move(file);
    }
    return found;
}

// A font file does not move while the game runs; asking fontconfig each time a size is
// opened would only cost time. Made once, by whichever thread asks first.
const Lookup& Found() {
    static const Lookup found = LookupAll();
    return found;
}

}  // namespace

std::string_view FontPattern(FontFace face) {
    switch (face) {
        case FontFace::Regular:
            return "DejaVu Sans:style=Book";
        case FontFace::Bold:
            return "DejaVu Sans:style=Bold";
        case FontFace::Cjk:
            // The language keeps a fallback to a font that covers Chinese.
            return "WenQuanYi Micro Hei:lang=zh-cn";
    }
    return {};
}

const std::string& FontFilePath(FontFace face) {
    static const bool logged = [] {
        for (const auto& [level, text] : Found().notes) {
            if (level == LogLevel::Warning) {
                Log::Warning(text);
            } else {
                Log::Debug(text);
            }
        }
        return true;
    }();
    (void)logged;
    return Found().files[static_cast<size_t>(face)];
}

void LookUpFontFiles() {
    Found();
}

}  // namespace engine::sdl

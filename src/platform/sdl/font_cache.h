// The game's fonts through SDL_ttf, opened once per (face, pixel size). Chinese, Japanese and
// Korean text takes WenQuanYi Micro Hei, everything else DejaVu Sans.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

struct _TTF_Font;

namespace engine::sdl {

enum class FontFace { Regular, Bold, Cjk };

class FontCache {
  public:
    // TTF_Init must have succeeded (SdlLibraries does it).
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font of a face at an em size in pixels, drawing glyph outlines `outline` pixels
    // thick when above 0; null (and one warning) when the font file cannot be opened. Owned
    // by the cache. Outlined fonts are separate fonts, so no glyph cache is ever flushed.
    _TTF_Font* Get(FontFace face, int pixelSize, int outline = 0);

    // True when the UTF-8 text holds a CJK ideograph, kana, hangul or CJK punctuation.
    static bool HasCjk(std::string_view utf8);
    // The face a string is drawn in.
    static FontFace FaceFor(std::string_view utf8, bool bold);
    static const char* FilePath(FontFace face);

  private:
    std::map<std::tuple<FontFace, int, int>, _TTF_Font*> fonts_;
    bool warned_[3] = {false, false, false};
};

// Decodes one UTF-8 code point at s[i] and advances i; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i);
// True for code points a line may break before or after without a space (CJK scripts).
bool IsCjkCodePoint(char32_t c);

}  // namespace engine::sdl

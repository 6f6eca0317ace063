// The game's fonts through SDL_ttf: one font object per font file, set to the size and
// outline each use asks for (TTF_SetFontSize), instead of one object per size and outline.
// Chinese, Japanese and Korean text takes WenQuanYi Micro Hei, everything else DejaVu Sans.
#pragma once

#include <string>
#include <string_view>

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

    // The face's font set to an em size in pixels, drawing glyph outlines `outline` pixels
    // thick when above 0; null (and one warning) when the font file cannot be opened. Owned
    // by the cache, and set as asked only until the next Get of the same face: a caller
    // that needs two settings asks again between them. A change flushes the face's glyph
    // cache, so callers render everything of one setting together.
    _TTF_Font* Get(FontFace face, int pixelSize, int outline = 0);

    // Font objects open (at most one per face).
    int openCount() const;

    // True when the UTF-8 text holds a CJK ideograph, kana, hangul or CJK punctuation.
    static bool HasCjk(std::string_view utf8);
    // The face a string is drawn in.
    static FontFace FaceFor(std::string_view utf8, bool bold);
    static const char* FilePath(FontFace face);

  private:
    struct Face {
        _TTF_Font* font = nullptr;
        int pixelSize = 0;
        int outline = 0;
        bool failed = false;  // the file could not be opened (said once)
    };
    Face faces_[3];
};

// Decodes one UTF-8 code point at s[i] and advances i; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i);
// True for code points a line may break before or after without a space (CJK scripts).
bool IsCjkCodePoint(char32_t c);

}  // namespace engine::sdl

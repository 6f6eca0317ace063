/*
 * Picks a font face for a UTF-8 string and keeps at most one SDL_ttf font open per face, opened on
 * first use and closed with the cache. One CJK character sends the whole string to the CJK face.
 * Get resizes and outlines the shared font in place, so a pointer from an earlier call takes on
 * the settings of the latest call for that face.
 */
#include "platform/sdl/font_cache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/sdl/font_files.h"

namespace engine::sdl {

// Needs i < s.size(), and moves i forward by at least one byte even on malformed input, so
// decoding loops end.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    const int extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xe ? 2 : (b0 >> 3) == 0x1e ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return U'\uFFFD';
    }
    // The mask keeps the lead byte's payload bits: for E4 B8 AD, extra is 2, the mask 0x0f, and c
    // goes 0x4, 0x138, 0x4E2D.
    char32_t c = b0 & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xc0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh.
            ++i;
            return U'\uFFFD';
        }
        c = (c << 6) | (b & 0x3f);
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

bool IsCjkCodePoint(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);  // extension planes
}

bool FontCache::HasCjk(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        if (IsCjkCodePoint(NextCodePoint(utf8, i))) return true;
    }
    return false;
}

FontFace FontCache::FaceFor(std::string_view utf8, bool bold) {
    // CJK wins over bold, which is then ignored.
    if (HasCjk(utf8)) return FontFace::Cjk;
    return bold ? FontFace::Bold : FontFace::Regular;
}

const char* FontCache::FilePath(FontFace face) {
    return FontFilePath(face).c_str();
}

FontCache::~FontCache() {
    for (Face& f : faces_) {
        if (f.font) TTF_CloseFont(f.font);
    }
}

int FontCache::openCount() const {
    int open = 0;
    for (const Face& f : faces_) open += f.font != nullptr;
    return open;
}

TTF_Font* FontCache::Get(FontFace face, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    outline = std::clamp(outline, 0, 64);
    Face& f = faces_[static_cast<int>(face)];
    // A failed open is remembered, so it is logged once and not retried.
    if (f.failed) return nullptr;
    if (!f.font) {
        f.font = TTF_OpenFontIndex(FilePath(face), pixelSize, 0);
        if (!f.font) {
            Log::Warning(std::string("text: cannot open font ") + FilePath(face) + ": " +
                         TTF_GetError());
            f.failed = true;
            return nullptr;
        }
        TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
        f.pixelSize = pixelSize;
    }
    // The size is recorded only on success, so a failed resize is tried again next call.
    if (f.pixelSize != pixelSize && TTF_SetFontSize(f.font, pixelSize) == 0)
        f.pixelSize = pixelSize;
    if (f.outline != outline) {
        TTF_SetFontOutline(f.font, outline);
        f.outline = outline;
    }
    return f.font;
}

}  // namespace engine::sdl

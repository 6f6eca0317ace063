// Text rendered to textures with SDL_ttf: lines wrapped to a width and aligned left, centre or
// right, white on transparent (tinted at draw time), cached by string and style and dropped
// after half a second unused, or at once when the text is drawn at another size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/font_cache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

enum class TextHAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 24;  // em size in screen pixels
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0 keeps each line whole
    TextHAlign align = TextHAlign::Left;
    float lineSpacing = 1.0f;  // times the font's line skip
    // Baked into the texture (its alpha is the draw's): software blending of an untinted
    // texture is the fast path, and an outline drawn once beats stamping the text around.
    Color color = Color::white();    // alpha unused
    Color outline = Color::clear();  // alpha 0: none
    int outlineWidth = 0;            // pixels
    bool operator==(const TextStyle&) const = default;
};

// Breaks text into lines no wider than style.wrapWidth (when above 0): at spaces, between
// CJK characters, and inside a word only when the word alone is too wide. '\n' always breaks.
std::vector<std::string> WrapText(_TTF_Font* font, std::string_view text, int wrapWidth);

class TextCache {
  public:
    // A screenful of labels takes a few hundred KB.
    static constexpr std::uint64_t kDefaultBudget = 1ull << 20;

    // Beyond budgetBytes, texts not drawn in the frame just ended go at once, oldest first,
    // rather than after their half second.
    TextCache(SDL_Renderer* renderer, FontCache& fonts, std::uint64_t budgetBytes = kDefaultBudget);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Block {
        SDL_Texture* texture = nullptr;  // owned by the cache; null for empty text
        int width = 0;                   // pixels, the outline included
        int height = 0;
        int inset = 0;  // the outline's width on every side, beyond the glyphs' own box
    };
    Block Get(std::string_view text, const TextStyle& style);

    // The size Get would return, without rendering.
    Block Measure(std::string_view text, const TextStyle& style);

    void EndFrame();  // frees texts not drawn for a while
    void Clear();
    size_t size() const { return entries_.size(); }
    std::uint64_t bytes() const { return bytes_; }  // of the textures kept

  private:
    struct Entry {
        Block block;
        std::uint64_t lastUse = 0;
    };
    static std::string Key(std::string_view text, const TextStyle& style);
    // The part of a key shared by every size of one text in one style.
    static std::string_view Unsized(std::string_view key);
    Block MeasureNow(std::string_view text, const TextStyle& style);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    using Entries = std::unordered_map<std::string, Entry>;
    Entries entries_;
    std::unordered_map<std::string, Entry> measures_;  // sizes only, no texture
    std::uint64_t frame_ = 0;
    std::uint64_t budget_;
    std::uint64_t bytes_ = 0;
};

}  // namespace engine::sdl

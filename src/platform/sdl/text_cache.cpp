/*
 * Text is wrapped, rendered line by line and composed into one texture, which Get hands out again
 * for as long as the same text and style keep being asked for. Measure keeps sizes in a map of its
 * own under the same keys, so layout can ask for a size without creating a texture. Both stamp
 * what they touch with the current frame number. EndFrame, meant to run once after a frame's
 * drawing, compares those stamps to decide what to free, then advances the number.
 */
#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::sdl {
namespace {

// Half a second: a counter that ticks every frame leaves a few textures behind, not hundreds.
constexpr std::uint64_t kIdleFrames = 30;

// The alpha is passed apart from the colour so that a fill can be made opaque whatever its own
// alpha says. Channels are clamped before scaling, and 0.5 becomes 128.
SDL_Color ToColor(Color c, float alpha) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(alpha)};
}

// Four bytes a pixel, as in the ARGB surface the texture is made from: 200 x 30 counts as 24,000.
// The same figure is added when a texture is made and subtracted when it goes, so a kept block's
// size must not change.
std::uint64_t BytesOf(const TextCache::Block& b) {
    return static_cast<std::uint64_t>(b.width) * static_cast<std::uint64_t>(b.height) * 4;
}

int TextWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Pieces that wrapping keeps together: a run of non-space, non-CJK characters, a single CJK
// character, or a run of spaces.
struct Piece {
    std::string text;
    bool space = false;
};

// Joined together, the pieces give back the line unchanged: "ab  cd" becomes "ab", two spaces,
// "cd". CJK characters are never merged, which is what lets a line break between any two of them.
std::vector<Piece> Pieces(std::string_view line) {
    enum class Kind { Space, Word, Cjk };
    std::vector<Piece> out;
    Kind last = Kind::Space;
    for (size_t i = 0; i < line.size();) {
        const size_t start = i;
        const char32_t c = NextCodePoint(line, i);
        const Kind kind = (c == U' ' || c == U'\t') ? Kind::Space
                          : IsCjkCodePoint(c)       ? Kind::Cjk
                                                    : Kind::Word;
        if (!out.empty() && kind == last && kind != Kind::Cjk) {
            out.back().text += line.substr(start, i - start);
        } else {
            out.push_back({std::string(line.substr(start, i - start)), kind == Kind::Space});
        }
        last = kind;
    }
    return out;
}

void TrimTrailingSpaces(std::string& s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
}

}  // namespace

// The result has at least one line, which the height sums rely on when they subtract one from the
// count. An empty paragraph gives an empty line, so "a\n\nb" makes three.
std::vector<std::string> WrapText(TTF_Font* font, std::string_view text, int wrapWidth) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (true) {
        size_t nl = text.find('\n', pos);
        std::string_view paragraph =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (wrapWidth <= 0 || !font) {
            lines.emplace_back(paragraph);
        } else {
            std::string current;
            for (Piece& piece : Pieces(paragraph)) {
                if (piece.space && current.empty() && !lines.empty()) continue;  // no lead gap
                std::string trial = current + piece.text;
                // Spaces are taken even past the width, since they are trimmed if the line ends
                // there. An empty line takes any piece, and the loop below then splits one that is
                // too wide.
                if (current.empty() || TextWidth(font, trial) <= wrapWidth || piece.space) {
                    current = std::move(trial);
                } else {
                    TrimTrailingSpaces(current);
                    lines.push_back(std::move(current));
                    current = piece.text;
                }
                // A single word wider than the line is split between characters.
                while (!piece.space && TextWidth(font, current) > wrapWidth) {
                    // `head` takes at least one character even if that alone is too wide, so each
                    // round makes progress. With 10-pixel characters and a width of 35, "abcdefgh"
                    // becomes "abc" and "def", and "gh" stays in `current` for later pieces to
                    // join.
                    std::string head;
                    size_t i = 0;
                    while (i < current.size()) {
                        size_t j = i;
                        NextCodePoint(current, j);
                        std::string longer = head + current.substr(i, j - i);
                        if (!head.empty() && TextWidth(font, longer) > wrapWidth) break;
                        head = std::move(longer);
                        i = j;
                    }
                    // The whole of `current` went into `head`, as with a single character wider
                    // than the line; it stays as it is, or the loop would never end.
                    if (i >= current.size()) break;
                    lines.push_back(head);
                    current = current.substr(i);
                }
            }
            TrimTrailingSpaces(current);
            lines.push_back(std::move(current));
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

// The renderer and the fonts are borrowed and must outlive the cache, whose destructor still
// destroys textures.
TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts, std::uint64_t budgetBytes)
    : renderer_(renderer), fonts_(fonts), budget_(budgetBytes) {}

TextCache::~TextCache() {
    Clear();
}

// Whatever changes the pixels has to be in the key, colours included, or two styles would share
// one texture. "Hi" at 24 pixels with a 2-pixel black outline and otherwise default style gives
// "24/2|r0/0/100/ffffff/000000ff|Hi". Line spacing counts in hundredths, so 1.001 and 1.004 share
// an entry. The text comes last, so a '|' inside it does no harm.
std::string TextCache::Key(std::string_view text, const TextStyle& s) {
    const SDL_Color fill = ToColor(s.color, 1.0f);
    const SDL_Color edge = ToColor(s.outline, s.outline.a);
    // The sizes first, up to '|'; what follows is the same for every size of the text.
    char sizes[24];
    std::snprintf(sizes, sizeof sizes, "%d/%d|", s.pixelSize, edge.a > 0 ? s.outlineWidth : 0);
    std::string key = sizes;
    key += (s.bold ? "b" : "r") + std::to_string(s.wrapWidth) + "/" +
           std::to_string(static_cast<int>(s.align)) + "/" +
           std::to_string(static_cast<int>(std::lround(s.lineSpacing * 100))) + "/";
    char colours[32];
    std::snprintf(colours, sizeof colours, "%02x%02x%02x/%02x%02x%02x%02x|", fill.r, fill.g, fill.b,
                  edge.r, edge.g, edge.b, edge.a);
    key += colours;
    key += text;
    return key;
}

// Cuts after the first '|', so "24/2|r0/..." and "30/2|r0/..." give the same rest. The view points
// into `key` and lasts only as long as that string.
std::string_view TextCache::Unsized(std::string_view key) {
    return key.substr(key.find('|') + 1);
}

TextCache::Block TextCache::Measure(std::string_view text, const TextStyle& style) {
    if (text.empty()) return {};
    // Kept like the textures: measuring again each frame would reload the glyphs every time
    // the one font object changes size.
    std::string key = Key(text, style);
    if (auto it = measures_.find(key); it != measures_.end()) {
        it->second.lastUse = frame_;
        return it->second.block;
    }
    // The reference stays good while MeasureNow runs, as that does not touch this map. A font that
    // could not be had leaves an empty block here, which is returned until the entry goes unused
    // long enough to be dropped.
    Entry& measured = measures_[std::move(key)];
    measured.lastUse = frame_;
    measured.block = MeasureNow(text, style);
    return measured.block;
}

TextCache::Block TextCache::MeasureNow(std::string_view text, const TextStyle& style) {
    TTF_Font* font = fonts_.Get(FontCache::FaceFor(text, style.bold), style.pixelSize);
    if (!font) return {};
    auto lines = WrapText(font, text, style.wrapWidth);
    const int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    const int ow = style.outline.a > 0 ? std::max(0, style.outlineWidth) : 0;
    Block b;
    for (const auto& l : lines) b.width = std::max(b.width, TextWidth(font, l));
    if (b.width > 0) b.width += 2 * ow;
    // The last line counts its full font height rather than a skip: three lines with a skip of 30,
    // a font height of 28 and an outline of 2 make 60 + 28 + 4 = 92. Get adds up its height the
    // same way, and the two must stay in step.
    b.height = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font) + 2 * ow;
    b.inset = ow;
    return b;
}

TextCache::Block TextCache::Get(std::string_view text, const TextStyle& style) {
    if (text.empty()) return {};
    std::string key = Key(text, style);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.block;
    }

    Entry entry;
    entry.lastUse = frame_;
    const FontFace face = FontCache::FaceFor(text, style.bold);
    TTF_Font* font = fonts_.Get(face, style.pixelSize);
    const int ow = style.outline.a > 0 ? std::max(0, style.outlineWidth) : 0;
    if (font) {
        const bool synthBold = style.bold && FontCache::HasCjk(text);  // WenQuanYi has no bold
        TTF_SetFontStyle(font, synthBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        auto lines = WrapText(font, text, style.wrapWidth);
        const int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
        const int fontHeight = TTF_FontHeight(font);
        const SDL_Color fill = ToColor(style.color, 1.0f);
        const SDL_Color edge = ToColor(style.outline, style.outline.a);
        // One slot for each line, null for an empty one, so that an index still gives the line's
        // row when the block is put together.
        std::vector<SDL_Surface*> rendered;
        for (const auto& l : lines)
            rendered.push_back(l.empty() ? nullptr : TTF_RenderUTF8_Blended(font, l.c_str(), fill));
        // The outlines after every fill: the one font object changes setting once, not per line.
        if (ow > 0 && fonts_.Get(face, style.pixelSize, ow)) {
            for (size_t i = 0; i < lines.size(); ++i) {
                SDL_Surface* s = rendered[i];
                if (!s) continue;
                // The outlined glyphs are `ow` larger on every side; the plain ones go on top.
                if (SDL_Surface* o = TTF_RenderUTF8_Blended(font, lines[i].c_str(), edge)) {
                    // The fill is blended so that its soft edges mix with the outline beneath. The
                    // merged surface takes over the slot; if the outline cannot be rendered, the
                    // plain line stays there.
                    SDL_Rect at{ow, ow, s->w, s->h};
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                    SDL_BlitSurface(s, nullptr, o, &at);
                    SDL_FreeSurface(s);
                    rendered[i] = o;
                }
            }
        }
        int width = 0;
        for (SDL_Surface* s : rendered) {
            if (s) width = std::max(width, s->w);
        }
        const int height = skip * static_cast<int>(lines.size() - 1) + fontHeight + 2 * ow;
        if (width > 0 && height > 0) {
            SDL_Surface* block =
                SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (block) {
                SDL_FillRect(block, nullptr, 0);
                for (size_t i = 0; i < rendered.size(); ++i) {
                    SDL_Surface* s = rendered[i];
                    if (!s) continue;
                    // Lines align within the widest one, not within wrapWidth: in a block 200
                    // wide, a line of 120 starts at 40 when centred and at 80 when right-aligned.
                    int x = 0;
                    if (style.align == TextHAlign::Center) x = (width - s->w) / 2;
                    if (style.align == TextHAlign::Right) x = width - s->w;
                    SDL_Rect dst{x, static_cast<int>(i) * skip, s->w, s->h};
                    // Copy, not blend: blending onto transparent pixels would darken the edges.
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                    SDL_BlitSurface(s, nullptr, block, &dst);
                }
                entry.block.texture = SDL_CreateTextureFromSurface(renderer_, block);
                if (entry.block.texture) {
                    SDL_SetTextureBlendMode(entry.block.texture, SDL_BLENDMODE_BLEND);
                    entry.block.width = width;
                    entry.block.height = height;
                    entry.block.inset = ow;
                    // Counted only once the texture exists. A failed one leaves a block of size
                    // zero with a null texture, which the freeing code skips.
                    bytes_ += BytesOf(entry.block);
                }
                SDL_FreeSurface(block);
            }
        }
        for (SDL_Surface* s : rendered) SDL_FreeSurface(s);
        // The font object is shared through the font cache, so the synthetic bold must not stay on
        // for its next user.
        TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    }
    auto block = entry.block;
    // Stored even without a texture, so a text that fails is not rendered again each frame while
    // it is being asked for. The texture stays the cache's: callers may draw it but not destroy
    // it.
    entries_.emplace(std::move(key), entry);
    return block;
}

void TextCache::EndFrame() {
    // A text drawn this frame at another size than before is being scaled (a countdown's
    // numbers, a pulsing label): its earlier sizes will not come back, so they go now rather
    // than piling up for half a second, one texture a frame.
    std::unordered_set<std::string_view> resized;
    for (const auto& [key, e] : entries_) {
        // These views point into the map's own keys. They stay valid through the pass below
        // because it never drops an entry drawn in this frame.
        if (e.lastUse == frame_) resized.insert(Unsized(key));
    }
    const auto stale = [&](const std::string& key, const Entry& e) {
        // The frame number has not advanced yet, hence the + 1: a text last drawn in frame 10
        // survives the end of frame 39 (30 frames) and goes at the end of frame 40 (31).
        return frame_ + 1 - e.lastUse > kIdleFrames ||
               (e.lastUse != frame_ && resized.contains(Unsized(key)));
    };
    const auto drop = [this](Entries::iterator it) {
        if (it->second.block.texture) {
            SDL_DestroyTexture(it->second.block.texture);
            // Has to come before the erase, which destroys the block that the size is read from.
            bytes_ -= BytesOf(it->second.block);
        }
        return entries_.erase(it);
    };
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = stale(it->first, it->second) ? drop(it) : std::next(it);
    }
    // A number counting up is a new text every frame: over the budget, what this frame did
    // not draw goes now, least recently drawn first.
    if (bytes_ > budget_) {
        // Erasing from an unordered_map invalidates only the erased iterator, so the others in
        // this list remain usable while entries are dropped one by one.
        std::vector<std::pair<std::uint64_t, Entries::iterator>> idle;
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            // What this frame drew is spared even if it alone exceeds the budget, so bytes_ can
            // stay above it.
            if (it->second.lastUse != frame_) idle.emplace_back(it->second.lastUse, it);
        }
        std::sort(idle.begin(), idle.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [lastUse, it] : idle) {
            if (bytes_ <= budget_) break;
            drop(it);
        }
    }
    // Advances only after the checks above, which take lastUse == frame_ to mean drawn in the
    // frame now ending. The sizes are checked after it, so they need no + 1 and reach the same age
    // limit.
    ++frame_;
    std::erase_if(measures_,
                  [this](const auto& m) { return frame_ - m.second.lastUse > kIdleFrames; });
}

// Blocks handed out earlier hold dangling textures after this and must be fetched again. The frame
// number runs on.
void TextCache::Clear() {
    for (auto& [key, e] : entries_) {
        if (e.block.texture) SDL_DestroyTexture(e.block.texture);
    }
    entries_.clear();
    measures_.clear();
    bytes_ = 0;
}

}  // namespace engine::sdl

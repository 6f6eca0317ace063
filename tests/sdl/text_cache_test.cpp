#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/font_cache.h"
#include "platform/sdl/sdl_libraries.h"

namespace engine::sdl {
namespace {

class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(libraries.ok()) << libraries.error();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer) << SDL_GetError();
    }
    void TearDown() override {
        texts.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    static TextStyle Sized(int pixels) {
        TextStyle style;
        style.pixelSize = pixels;
        style.bold = true;
        style.outline = Color::black();
        style.outlineWidth = pixels / 16;
        return style;
    }
    SdlLibraries libraries{SdlLibraries::Video::None};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    FontCache fonts;
    std::unique_ptr<TextCache> texts;
};

TEST_F(TextCacheTest, AScaledTextKeepsOnlyTheSizeItIsDrawnAt) {
    texts = std::make_unique<TextCache>(renderer, fonts);
    // A countdown's number shrinking frame by frame beside a label of the same text and style
    // that stays put, and a counter whose text changes every frame.
    const TextCache::Block label = texts->Get("3", Sized(40));
    size_t counters = 0;
    for (int size = 220; size >= 140; size -= 4) {
        EXPECT_TRUE(texts->Get("3", Sized(size)).texture);
        EXPECT_EQ(texts->Get("3", Sized(40)).texture, label.texture);
        texts->Get(std::to_string(size), Sized(30));
        ++counters;
        texts->EndFrame();
        // The number at its one size now and the label; the counter's texts stay their half
        // second, as they may show again.
        EXPECT_EQ(texts->size(), 2u + counters) << "earlier sizes are still held at " << size;
    }
    texts->Get("3", Sized(40));
    for (int i = 0; i < 31; ++i) texts->EndFrame();
    EXPECT_EQ(texts->size(), 0u);
}

TEST_F(TextCacheTest, ACountOverTheBudgetKeepsOnlyWhatTheFrameDraws) {
    const std::uint64_t budget = 150'000;
    texts = std::make_unique<TextCache>(renderer, fonts, budget);
    const TextCache::Block title = texts->Get("Level complete", Sized(30));
    TextCache::Block last;
    std::string lastText;
    // Gold counting up under a title: a new number every frame, tens of KB each, which
    // would pile up to a megabyte over their half second.
    for (int gold = 100; gold < 160; ++gold) {
        SCOPED_TRACE(gold);
        if (last.texture) {
            // What the frame before drew is never what went.
            EXPECT_EQ(texts->Get(lastText, Sized(48)).texture, last.texture);
        }
        EXPECT_EQ(texts->Get("Level complete", Sized(30)).texture, title.texture);
        lastText = "+" + std::to_string(gold);
        last = texts->Get(lastText, Sized(48));
        texts->EndFrame();
        EXPECT_LE(texts->bytes(), budget);
    }
    EXPECT_GE(texts->size(), 3u);  // not emptied either: only down to the budget
    // Under the budget an idle text waits its half second, as before.
    texts->Clear();
    texts->Get("+1", Sized(48));
    texts->EndFrame();
    texts->EndFrame();
    EXPECT_EQ(texts->size(), 1u);
}

}  // namespace
}  // namespace engine::sdl

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/font_cache.h"
#include "platform/sdl/offscreen_backend.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/startup_rasters.h"
#include "platform/sdl/svg_size.h"

#include <SDL_ttf.h>

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

TEST(SvgSize, ReadFromTheRootElementsWidthHeightAndViewBox) {
    struct Case {
        const char* document;
        float width, height;  // 0, 0: no size
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1180" viewBox="0 0 9 9">)",
         720, 1180},
        {R"(<?xml version="1.0"?><!-- a <svg in a comment --><svg width='48px' height = "24px">)",
         48, 24},
        {R"(<svg width="72pt" height="1in">)", 96, 96},
        {R"(<svg width="100%" height="100%" viewBox="0 0 300 150">)", 300, 150},
        {R"(<svg viewBox="10,10 , 80 40">)", 80, 40},
        {R"(<svg width="200" viewBox="0 0 80 40">)", 200, 100},
        // stroke-width is not the width.
        {R"(<svg stroke-width="3" height="30" viewBox="0 0 20 10">)", 60, 30},
        {R"(<svgx width="5" height="5"/>)", 0, 0},
        {R"(<svg width="10" height="0">)", 0, 0},
        {R"(<svg width="10em" height="10em">)", 0, 0},
        {R"(<svg>)", 0, 0},
        {R"(<html><body>no picture</body></html>)", 0, 0},
    };
    for (const Case& c : cases) {
        const auto size = ReadSvgSize(c.document);
        if (c.width == 0) {
            EXPECT_FALSE(size) << c.document;
            continue;
        }
        ASSERT_TRUE(size) << c.document;
        EXPECT_NEAR(size->width, c.width, 0.01f) << c.document;
        EXPECT_NEAR(size->height, c.height, 0.01f) << c.document;
    }
}

class TextureSizing : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lumen-tex-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        assets = tmpl;
        // Left half blue, right half yellow; top rows red, so both mirrors show.
        std::ofstream(assets / "halves.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
            << R"(<rect x="0" y="0" width="20" height="20" fill="#0000ff"/>)"
            << R"(<rect x="20" y="0" width="20" height="20" fill="#ffff00"/>)"
            << R"(<rect x="0" y="0" width="40" height="4" fill="#ff0000"/></svg>)";
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        fs::remove_all(assets);
    }
    fs::path assets;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(TextureSizing, SvgIsRasterisedOnceAtExactlyTheDrawnSizeEvenAtAnotherAspect) {
    TextureCache cache(renderer, assets);
    EXPECT_EQ(cache.NaturalSize("halves").width, 40);
    EXPECT_EQ(cache.NaturalSize("halves").height, 20);
    const auto same = cache.Get("halves", 333, 166.5f);
    EXPECT_EQ(same.width, 333);
    EXPECT_EQ(same.height, 167);
    // Another copy in the same frame, at another aspect than the document's.
    const auto squashed = cache.Get("halves", 90, 16);
    EXPECT_EQ(squashed.width, 90);
    EXPECT_EQ(squashed.height, 16);
    cache.EndFrame();
    EXPECT_EQ(cache.Get("halves", 333, 166.5f).texture, same.texture);  // kept, not redone
    EXPECT_EQ(cache.textureCount(), 2u);

    // A new size in a later frame comes drawn scaled for a frame (it may be a tween's first
    // step), then exactly.
    EXPECT_GE(cache.Get("halves", 50, 25).width, 50);
    cache.EndFrame();
    EXPECT_EQ(cache.Get("halves", 50, 25).width, 50);
}

TEST_F(TextureSizing, APictureChangingSizeEveryFrameComesInStepsThenExactOnceItSettles) {
    TextureCache cache(renderer, assets);
    cache.Get("halves", 100, 50);
    cache.EndFrame();
    int rasters = 0;
    size_t before = cache.textureCount();
    for (int size = 101; size <= 120; ++size) {  // a scale tween
        cache.Get("halves", static_cast<float>(size), size / 2.0f);
        cache.EndFrame();
        rasters += cache.textureCount() != before;
        before = cache.textureCount();
    }
    EXPECT_LE(rasters, 3) << "a tween must not rasterise at every frame";
    for (int i = 0; i < 5; ++i) {
        cache.Get("halves", 120, 60);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Get("halves", 120, 60).width, 120);
}

TEST_F(TextureSizing, WithAWorkerLargeArtShowsAQuickRasterUntilTheExactOneIsReady) {
    TextureCache cache(renderer, assets, TextureCache::kDefaultBudget, true);
    const auto small = cache.Get("halves", 100, 50);  // small: exact at once
    EXPECT_EQ(small.width, 100);
    cache.EndFrame();
    cache.Get("halves", 600, 300);  // a new size: a step, made at once
    cache.EndFrame();
    // Wanted two frames running: the exact raster goes to the worker; meanwhile it shows
    // from a texture it already has.
    const size_t before = cache.textureCount();
    EXPECT_NE(cache.Get("halves", 600, 300).width, 600);
    EXPECT_EQ(cache.textureCount(), before);
    TextureCache::Image exact;
    for (int i = 0; i < 500 && exact.width != 600; ++i) {
        SDL_Delay(10);
        cache.EndFrame();
        exact = cache.Get("halves", 600, 300);
    }
    EXPECT_EQ(exact.width, 600);
    EXPECT_EQ(exact.height, 300);

    // A large picture with nothing to show yet comes from a quick half-width raster.
    TextureCache fresh(renderer, assets, TextureCache::kDefaultBudget, true);
    EXPECT_EQ(fresh.Get("halves", 800, 400).width, 400);
}

TEST_F(TextureSizing, AFullScreenBackdropStaysOpaqueWhereItsSizeRoundsUp) {
    // The splash's shape in a 571 x 1015 window: 720 x 1280 scaled comes to 1015.1 rows,
    // which the rasteriser rounds up to a last, partly covered one.
    std::ofstream(assets / "backdrop.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280">)"
        << R"(<rect width="720" height="1280" fill="#4fb8ff"/></svg>)";
    TextureCache cache(renderer, assets);
    const auto exact = cache.Get("backdrop", 571, 1015);
    EXPECT_EQ(exact.width, 571);
    EXPECT_EQ(exact.height, 1015);
    EXPECT_TRUE(exact.opaque);
    // The quick raster a window shows first is opaque too.
    TextureCache window(renderer, assets, TextureCache::kDefaultBudget, true);
    const auto quick = window.Get("backdrop", 571, 1015);
    EXPECT_LT(quick.width, 571);
    EXPECT_TRUE(quick.opaque);
}

TEST_F(TextureSizing, TheBackdropRasterisedWhileTheWindowStartsIsTheOneTheFirstFrameDraws) {
    std::ofstream(assets / "backdrop.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280">)"
        << R"(<rect width="720" height="1280" fill="#4fb8ff"/></svg>)";
    StartupRasters ahead(assets, "backdrop", 571, 1015);
    std::string iconError;
    EXPECT_EQ(ahead.TakeIcon(iconError), nullptr);  // this folder has no icon
    EXPECT_NE(iconError.find("no icon"), std::string::npos) << iconError;
    SDL_Surface* picture = ahead.TakePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 571);
    EXPECT_EQ(picture->h, 1015);

    // Even with a worker, the first frame gets it exact at once: nothing is rasterised again.
    TextureCache cache(renderer, assets, TextureCache::kDefaultBudget, true);
    cache.Adopt("backdrop", 571, 1015, picture);
    EXPECT_EQ(cache.textureCount(), 1u);
    const auto drawn = cache.Get("backdrop", 571, 1015);
    EXPECT_EQ(drawn.width, 571);
    EXPECT_TRUE(drawn.opaque);
    EXPECT_EQ(cache.textureCount(), 1u);

    // An unsafe path is not read.
    StartupRasters refused(assets, "../backdrop", 571, 1015);
    EXPECT_EQ(refused.TakePicture(), nullptr);
}

TEST_F(TextureSizing, OverTheBudgetTheLeastRecentlyUsedGoButNotWhatTheLastFrameDrew) {
    // 100 x 50 x 4 bytes is 20,000: room for two such pictures.
    TextureCache cache(renderer, assets, 45'000);
    cache.Get("halves", 100, 50);
    cache.EndFrame();
    cache.Get("halves", 100, 50, SDL_FLIP_HORIZONTAL);
    cache.EndFrame();
    cache.Get("halves", 100, 50, SDL_FLIP_VERTICAL);
    cache.EndFrame();  // over: the unmirrored one, unused longest, goes
    EXPECT_EQ(cache.textureCount(), 2u);
    EXPECT_LE(cache.bytes(), 45'000u);
    // All three drawn in one frame stay, over the budget, until the frame after.
    cache.Get("halves", 100, 50);
    cache.Get("halves", 100, 50, SDL_FLIP_HORIZONTAL);
    cache.Get("halves", 100, 50, SDL_FLIP_VERTICAL);
    cache.EndFrame();
    EXPECT_EQ(cache.textureCount(), 3u);
}

TEST_F(TextureSizing, ANewScreensArtTakesTheOldScreensRoomWithinTheFrame) {
    // Four pictures of 20,000 bytes each; room for two.
    for (const char* name : {"old_a", "old_b", "new_a", "new_b"})
        fs::copy_file(assets / "halves.svg", assets / (std::string(name) + ".svg"));
    TextureCache cache(renderer, assets, 45'000);
    const auto frame = [&](std::initializer_list<const char*> shown) {
        for (const char* name : shown) cache.Want(name);
        for (const char* name : shown) {
            EXPECT_EQ(cache.Get(name, 100, 50).width, 100) << name;
            EXPECT_LE(cache.bytes(), 45'000u) << name << " made over the budget";
        }
        cache.EndFrame();
    };
    frame({"old_a", "old_b"});
    frame({"new_a", "new_b"});  // the screen changes: the old art goes as the new is made
    EXPECT_EQ(cache.textureCount(), 2u);

    // A picture the frame shows but has not drawn yet stays, though drawn longest ago: the
    // one it does not show goes in its place.
    TextureCache again(renderer, assets, 45'000);
    const auto first = again.Get("old_a", 100, 50);
    again.EndFrame();
    again.Get("old_b", 100, 50);
    again.EndFrame();
    again.Want("new_a");
    again.Want("old_a");
    again.Get("new_a", 100, 50);
    EXPECT_EQ(again.Get("old_a", 100, 50).texture, first.texture);
    EXPECT_EQ(again.textureCount(), 2u);

    // What a frame shows stays whole, over the budget, even when it alone is over.
    cache.EndFrame();
    for (const char* name : {"old_a", "old_b", "new_a"}) cache.Want(name);
    for (const char* name : {"old_a", "old_b", "new_a"}) cache.Get(name, 100, 50);
    EXPECT_EQ(cache.textureCount(), 3u);
}

// A panel scaling in leaves a texture at each size it went through; when a new picture needs
// the room, those sizes go, and the one on screen stays.
TEST_F(TextureSizing, AScalingPicturesOlderSizesMakeRoomWithinTheFrame) {
    for (const char* name : {"grow", "other"})
        fs::copy_file(assets / "halves.svg", assets / (std::string(name) + ".svg"));
    TextureCache cache(renderer, assets, 50'000);
    for (float width : {40.0f, 60.0f, 80.0f, 100.0f}) {
        cache.Want("grow");
        cache.Get("grow", width, width / 2);
        cache.EndFrame();
    }
    ASSERT_EQ(cache.textureCount(), 4u) << "the in-between sizes are kept while there is room";
    const std::uint64_t before = cache.bytes();

    cache.Want("grow");
    cache.Want("other");
    EXPECT_EQ(cache.Get("other", 100, 50).width, 100);
    EXPECT_LE(cache.bytes(), 50'000u) << "held " << before << " before";
    EXPECT_EQ(cache.textureCount(), 2u);  // the new picture and the size on screen
}

TEST_F(TextureSizing, TheQuickRasterGoesOnceTheWorkersIsReady) {
    TextureCache cache(renderer, assets, TextureCache::kDefaultBudget, true);
    EXPECT_EQ(cache.Get("halves", 800, 400).width, 400);
    TextureCache::Image exact;
    for (int i = 0; i < 500 && exact.width != 800; ++i) {
        SDL_Delay(10);
        cache.EndFrame();
        exact = cache.Get("halves", 800, 400);
    }
    ASSERT_EQ(exact.width, 800);
    EXPECT_EQ(cache.textureCount(), 1u);
    EXPECT_EQ(cache.bytes(), 800u * 400 * 4);
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

TEST(FontFaces, OneFontObjectPerFileServesEverySizeAndOutline) {
    SdlLibraries libraries(SdlLibraries::Video::None);
    ASSERT_TRUE(libraries.ok()) << libraries.error();
    FontCache fonts;
    _TTF_Font* small = fonts.Get(FontFace::Regular, 20);
    ASSERT_TRUE(small);
    const int smallHeight = TTF_FontHeight(small);
    _TTF_Font* outlined = fonts.Get(FontFace::Regular, 40, 3);
    EXPECT_EQ(outlined, small);
    EXPECT_GT(TTF_FontHeight(outlined), smallHeight * 3 / 2);
    EXPECT_EQ(TTF_GetFontOutline(outlined), 3);
    EXPECT_EQ(TTF_GetFontOutline(fonts.Get(FontFace::Regular, 20)), 0);
    EXPECT_EQ(TTF_FontHeight(fonts.Get(FontFace::Regular, 20)), smallHeight);
    for (int size = 10; size < 80; size += 7) fonts.Get(FontFace::Bold, size, size % 3);
    EXPECT_EQ(fonts.openCount(), 2);
}

}  // namespace
}  // namespace engine::sdl

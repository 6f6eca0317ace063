/*
 * Builds small scenes from cameras, sprites and canvas items, steps a real engine and compares the
 * resulting picture with worked-out positions and colours. The fixture makes a temporary asset
 * folder, a backend, an engine and two shared objects, the main camera and the canvas; a test adds
 * its own objects and then usually calls Frame, which asks for a picture, ticks once and reads it
 * back. The asking has to come before the tick, because a tick without it delivers no draw list.
 * Pictures are 720 by 1280 pixels with y counted upwards, so a larger row is higher on the screen.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/sdl/offscreen_backend.h"
#include "platform/setup/frame_systems.h"
#include "platform/ui/ui.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

// A known scene through the whole engine (camera, sprite renderer, canvas, text, filled
// image, render system) into the offscreen backend, checked at chosen pixels.
class ScenePixels : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // writable buffer, and the folder is read from that string afterwards.
        std::string tmpl = (fs::temp_directory_path() / "lumen-scene-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        assets = tmpl;
        fs::create_directories(assets / "Test");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the backend is created on the folder.
        std::ofstream(assets / "Test" / "white.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
            << R"(<rect width="100" height="100" fill="#ffffff"/></svg>)";
        OffscreenOptions options;
        options.assetsRoot = assets;
        std::string error;
        backend = CreateOffscreenBackend(options, error);
        ASSERT_TRUE(backend) << error;
        engine = std::make_unique<Engine>(backend.get(), 1);
        InstallFrameSystems(*engine);

        SceneObject* cam = CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetLocalPosition({0, 0, -10});
        mainCamera = cam->AddComponent<Camera>();
        // The size is half the visible height: 2 x 6.4 = 12.8 units over 1280 rows.
        mainCamera->orthographicSize = 6.4f;  // 100 pixels a unit on 1280 rows
        mainCamera->backgroundColor = Color::black();

        canvas = CreateUIObject("Canvas");
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        // The engine holds a raw pointer to the backend, so it has to go first.
        engine.reset();
        backend.reset();
        fs::remove_all(assets);
    }

    // Places an object by its centre, measured from the canvas's lower-left corner. One canvas
    // unit is one pixel here: centre {360, 1000} with size {500, 100} covers columns 110 to 610
    // and rows 950 to 1050.
    SceneObject* UiAt(const char* name, Vec2 centre, Vec2 size) {
        SceneObject* o = CreateUIObject(name, canvas->transform());
        o->rectTransform()->SetLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
        return o;
    }
    // Each call moves the engine on by one tick, so changes made between two calls show in the
    // second picture.
    Pixels Frame() {
        backend->WantNextFrame();
        engine->Tick(1.0f / 60);
        return backend->ReadPixels();
    }

    Camera* camera() { return mainCamera; }

    fs::path assets;
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Engine> engine;
    Camera* mainCamera = nullptr;
    SceneObject* canvas = nullptr;
};

using Rgba = Pixels::Rgba;

TEST_F(ScenePixels, SpriteShowsItsColourAtItsCentre) {
    SceneObject* o = CreateObject("box");
    o->transform()->SetLocalPosition({1, 2, 0});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->sprite.path = "Test/white";
    sprite->sprite.pixelSize = {100, 100};
    // The picture itself is plain white, so the tint should come out unchanged and can be compared
    // exactly.
    sprite->color = Color::Hex("#3aa0ff");
    const Pixels p = Frame();
    // World (1, 2) is 100 and 200 pixels right of and above the screen's centre.
    EXPECT_EQ(p.At(460, 840), (Rgba{0x3a, 0xa0, 0xff, 255}));
    EXPECT_EQ(p.At(460, 880), (Rgba{0x3a, 0xa0, 0xff, 255}));  // still inside (half is 50)
    // Row 780 is 60 below the centre, ten past the sprite's lower edge at 790.
    EXPECT_EQ(p.At(460, 780), (Rgba{0, 0, 0, 255}));           // below it
}

TEST_F(ScenePixels, CanvasTextHasInkInsideItsRectangle) {
    auto* text = UiAt("label", {360, 1000}, {500, 100})->AddComponent<Text>();
    text->text = "Rescue 12";
    text->fontSize = 48;
    const Pixels p = Frame();
    // The bounds start inside out: the first bright pixel sets all four, and with no ink x1 stays
    // below x0, which the assertion after the loop catches.
    int x0 = 720, x1 = -1, y0 = 1280, y1 = -1;
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 720; ++x)
            if (p.At(x, y).r > 128) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    ASSERT_GE(x1, x0) << "no text drawn";
    EXPECT_GT(x1 - x0, 150);
    EXPECT_GT(y1 - y0, 20);
    // These four limits are the rectangle's own edges, 360 ± 250 across and 1000 ± 50 up; the two
    // before them only demand a plausible amount of ink.
    EXPECT_GE(x0, 110);
    EXPECT_LE(x1, 610);
    EXPECT_GE(y0, 950);
    EXPECT_LE(y1, 1050);
}

TEST_F(ScenePixels, RadialFillAtAQuarterLeavesThreeQuartersEmpty) {
    auto* ring = UiAt("ring", {360, 400}, {200, 200})->AddComponent<Image>();
    ring->color = Color::Hex("#ffc83d");
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::Origin360::Top;
    ring->fillClockwise = true;
    ring->fillAmount = 0.25f;
    const Pixels p = Frame();
    // Clockwise from the top, a quarter is the upper-right quadrant of the square.
    const Rgba gold{0xff, 0xc8, 0x3d, 255}, none{0, 0, 0, 255};
    // The four samples lie 50 pixels from the centre (360, 400) both ways, one in each quadrant.
    EXPECT_EQ(p.At(410, 450), gold);
    EXPECT_EQ(p.At(310, 450), none);
    EXPECT_EQ(p.At(310, 350), none);
    EXPECT_EQ(p.At(410, 350), none);
    int filled = 0;
    for (int y = 300; y < 500; ++y)
        for (int x = 260; x < 460; ++x) filled += p.At(x, y) == gold;
    // The square has 200 x 200 = 40,000 pixels, so a quarter is 10,000. The tolerance of 800
    // pixels leaves room for edge pixels blended with the background, which fail the exact colour
    // match.
    EXPECT_NEAR(filled / 40000.0, 0.25, 0.02);
}

TEST_F(ScenePixels, RenderTextureShowsACameraBlurredAndIsKeptAfterTheCameraStops) {
    // A red block seen only by a camera that draws into "backdrop".
    camera()->cullingMask = ~(1u << 8);
    SceneObject* block = CreateObject("block");
    // Bit 8 is cleared in the main camera's mask, so the block can reach the screen only by way of
    // the texture.
    block->layer = 8;
    // At 100 pixels a unit the centre is column 360 - 180 = 180 and the width 360, which puts the
    // block's right edge at column 360.
    block->transform()->SetLocalPosition({-1.8f, 0, 0});  // the left half of the screen
    block->transform()->SetLocalScale({3.6f, 12.8f, 1});
    auto* sprite = block->AddComponent<SpriteRenderer>();
    sprite->sprite.path = "Test/white";
    sprite->sprite.pixelSize = {100, 100};
    sprite->color = Color::red();
    SceneObject* capture = CreateObject("capture");
    capture->transform()->SetLocalPosition({0, 0, -10});
    auto* captureCamera = capture->AddComponent<Camera>();
    captureCamera->orthographicSize = 6.4f;
    captureCamera->backgroundColor = Color::blue();
    // The image further down finds this picture by the same name; nothing else ties the two
    // together.
    captureCamera->targetTexture = "backdrop";

    SceneObject* shown = UiAt("backdrop", {360, 640}, {720, 1280});
    auto* image = shown->AddComponent<RawImage>();
    image->texture = "backdrop";
    // The image is hidden while the camera draws, and shown once the camera has stopped.
    image->SetEnabled(false);
    Pixels p = Frame();
    // Column 100 is in the block's half, so black shows that the main camera left the block out.
    // This tick also gives the capture camera its turn to draw.
    EXPECT_EQ(p.At(100, 640), (Rgba{0, 0, 0, 255}));
    captureCamera->SetEnabled(false);
    image->SetEnabled(true);
    p = Frame();
    // With the camera off, these colours can only come from the texture kept from the first frame.
    // They are limits and not exact values because the picture is blurred.
    EXPECT_GT(p.At(100, 640).r, 240);  // well inside the red half
    EXPECT_GT(p.At(620, 640).b, 240);  // and the blue background on the right
    EXPECT_EQ(p.At(360, 100).g, 0);
    // At the seam the two run into each other.
    const auto seam = p.At(360, 640);
    EXPECT_GT(seam.r, 40);
    EXPECT_GT(seam.b, 40);
}

TEST_F(ScenePixels, FramesNobodyLooksAtAreNotBuilt) {
    SceneObject* box = UiAt("box", {100, 200}, {50, 50});
    box->AddComponent<Image>();
    engine->Tick(1.0f / 60);
    EXPECT_EQ(backend->lastFrame().number, 0);  // nothing asked: no draw list came

    const Pixels p = Frame();
    EXPECT_EQ(backend->lastFrame().number, engine->time().frameCount);
    ASSERT_EQ(backend->lastFrame().screen.items.size(), 1u);
    EXPECT_EQ(SourcePath(backend->lastFrame().screen.items[0]), "Canvas/box");
    EXPECT_EQ(p.At(100, 200), (Rgba{255, 255, 255, 255}));

    engine->Tick(1.0f / 60);  // the wish lasts one frame
    // A tick without a request leaves the earlier draw list in place, so its number falls one
    // behind the frame count.
    EXPECT_EQ(backend->lastFrame().number, engine->time().frameCount - 1);
}

}  // namespace
}  // namespace engine::sdl

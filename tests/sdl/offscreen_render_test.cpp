/*
 * Draws hand-built lists through the offscreen backend and checks the pixels that come back, then
 * checks the window-fitting sums without any backend. A test fills the shared draw list, Draw()
 * presents it and reads the screen, and colours or the box of inked pixels are compared.
 * Coordinates count up from the bottom, while the raw bytes start at the top row. The list keeps
 * its items between draws, so a test that wants a new picture clears it first. Each test has its
 * own temporary assets folder holding one two-coloured picture.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/sdl/offscreen_backend.h"
#include "platform/sdl/window_backend.h"

namespace engine::sdl {
namespace {

namespace fs = std::filesystem;

// The portrait screen that the literal coordinates below assume; its centre is (360, 640).
constexpr int kW = 720;
constexpr int kH = 1280;

// A temporary assets folder with a few pictures.
class OffscreenRender : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable string, and it gives each
        // test a folder of its own.
        std::string tmpl = (fs::temp_directory_path() / "lumen-sdl-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        assets = tmpl;
        // The folder must exist first, as an ofstream creates a file but not its parent directory.
        fs::create_directories(assets / "UI");
        // Left half blue, right half yellow, so a flipped or shifted texture shows.
        std::ofstream(assets / "UI" / "halves.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
            << R"(<rect x="0" y="0" width="20" height="20" fill="#0000ff"/>)"
            << R"(<rect x="20" y="0" width="20" height="20" fill="#ffff00"/></svg>)";
        OffscreenOptions options;
        // Image names such as UI/halves are looked up under this root, without the file's
        // extension.
        options.assetsRoot = assets;
        std::string error;
        backend = CreateOffscreenBackend(options, error);
        ASSERT_TRUE(backend) << error;
        offscreen = static_cast<OffscreenBackend*>(backend.get());
        // The list has the size of the screen, so its units are pixels, and the black background
        // is what Ink() measures against.
        frame.width = kW;
        frame.height = kH;
        frame.background = Color::black();
    }
    void TearDown() override {
        // The backend goes before the folder, so nothing that reads assets is left when the files
        // are removed.
        backend.reset();
        fs::remove_all(assets);
    }

    static void Quad(DrawList& list, Rect r, Color c, std::string image = {}) {
        // Counter-clockwise from the lower left, y up. An image is laid on in this same order,
        // which is why tests can turn or mirror one by reordering the corners.
        const Vec2 corners[4] = {
            {r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        list.AddQuad(corners, c, std::move(image));
    }
    static DrawVertex Vertex(float x, float y, Color c) {
        DrawVertex v;
        v.position = {x, y};
        v.color = c;
        return v;
    }
    // A pop carries no rectangle; it ends the latest push, so the two must be paired in the list.
    static DrawItem Pop() {
        DrawItem pop;
        pop.kind = DrawItem::Kind::ClipPop;
        return pop;
    }
    static DrawItem TextItem(std::string text, Rect r, TextAlign align) {
        DrawItem t;
        t.kind = DrawItem::Kind::Text;
        t.text = std::move(text);
        t.rect = r;
        t.align = align;
        // The wrapping test counts its lines against this size.
        t.fontSize = 32;
        return t;
    }
    Pixels Draw() {
        backend->Present(Frame::OfScreen(frame));
        return backend->ReadPixels();
    }
    // The box of pixels inside r that differ from black, in engine coordinates.
    static Rect Ink(const Pixels& p, Rect r) {
        // The box starts inside out, so the first inked pixel sets all four sides. If there is
        // none, x1 stays at -1 and an empty rectangle is returned.
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                const auto c = p.At(x, y);
                // The sum of the channels must pass 60, so a faint edge such as (20, 20, 20) still
                // counts as blank.
                if (c.r + c.g + c.b > 60) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            }
        if (x1 < 0) return {};
        // Both ends are inked pixels, hence the + 1: ink in column 5 alone gives a width of 1.
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1)};
    }

    fs::path assets;
    std::unique_ptr<SdlBackend> backend;
    OffscreenBackend* offscreen = nullptr;
    DrawList frame;
};

using Rgba = Pixels::Rgba;

TEST_F(OffscreenRender, FlatQuadsLandWhereTheyAreWithYUp) {
    // Position, then size: this one covers 100 to 300 across and 50 to 150 up, so (200, 100) is
    // inside and (200, 200) is above it.
    Quad(frame, {100, 50, 200, 100}, Color::red());      // near the bottom
    Quad(frame, {400, 1100, 100, 100}, Color::green());  // near the top
    const Pixels p = Draw();
    ASSERT_EQ(p.width, kW);
    ASSERT_EQ(p.height, kH);
    EXPECT_EQ(p.At(200, 100), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(p.At(450, 1150), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(p.At(200, 200), (Rgba{0, 0, 0, 255}));
    // The red quad sits in the bottom rows of the image itself (row 0 is the top).
    const size_t bottomRow = static_cast<size_t>(kH - 1 - 100) * kW * 4;
    // Engine row 100 is image row 1280 - 1 - 100 = 1179. With four bytes to a pixel, 200 * 4
    // reaches the red byte of column 200.
    EXPECT_EQ(p.rgba[bottomRow + 200 * 4], 255);
    EXPECT_EQ(p.rgba[static_cast<size_t>(100) * kW * 4 + 200 * 4], 0);
}

TEST_F(OffscreenRender, LaterItemsDrawOverEarlierOnesAndAlphaBlends) {
    Quad(frame, {0, 0, 300, 300}, Color::blue());
    Quad(frame, {100, 100, 100, 100}, Color::white());
    Quad(frame, {400, 0, 100, 100}, Color{1, 1, 1, 0.5f});
    const Pixels p = Draw();
    EXPECT_EQ(p.At(150, 150), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(p.At(50, 50), (Rgba{0, 0, 255, 255}));
    // Half-transparent white over black gives 0.5 * 255, about 128.
    EXPECT_NEAR(p.At(450, 50).r, 128, 3);
}

TEST_F(OffscreenRender, VertexColoursAreInterpolatedOverAMesh) {
    DrawItem& mesh = frame.items.emplace_back();
    // Red along the bottom, blue at the top left. At (10, 5) blue has a weight of 5 / 400, about
    // 1%, and at (5, 390) about 97%.
    mesh.vertices = {Vertex(0, 0, Color::red()), Vertex(400, 0, Color::red()),
                     Vertex(0, 400, Color::blue())};
    mesh.indices = {0, 1, 2};
    const Pixels p = Draw();
    EXPECT_GT(p.At(10, 5).r, 200);                    // near the red edge
    EXPECT_GT(p.At(5, 390).b, 200);                   // near the blue corner
    EXPECT_EQ(p.At(390, 390), (Rgba{0, 0, 0, 255}));  // outside the triangle
}

TEST_F(OffscreenRender, SvgImageIsRasterisedAtTheDrawnSizeTintedAndFlippedOnlyWhenAsked) {
    // The 40 x 20 picture is drawn ten times as large, and its halves meet at x = 300.
    Quad(frame, {100, 100, 400, 200}, Color::white(), "UI/halves");
    Quad(frame, {100, 600, 400, 200}, Color{1, 0, 0, 1}, "UI/halves");  // tinted red
    const Pixels p = Draw();
    EXPECT_EQ(p.At(150, 200), (Rgba{0, 0, 255, 255}));    // left half blue
    EXPECT_EQ(p.At(450, 200), (Rgba{255, 255, 0, 255}));  // right half yellow
    // The tint multiplies each channel: (255, 255, 0) times (1, 0, 0) leaves only red.
    EXPECT_EQ(p.At(450, 700), (Rgba{255, 0, 0, 255}));    // yellow times red
    // Flipped by its uv range, and mirrored by its corners (a sprite turned about y).
    frame.Clear();
    const Vec2 flipped[4] = {{100, 100}, {500, 100}, {500, 300}, {100, 300}};
    // The corners stay in the usual order, but u runs from 1 to 0, so yellow comes out on the
    // left.
    frame.AddQuad(flipped, Color::white(), "UI/halves", {1, 0}, {0, 1});
    // Here the uv range is the default and the corners start at the lower right, so the picture's
    // left edge lands on the right.
    const Vec2 mirrored[4] = {{500, 600}, {100, 600}, {100, 800}, {500, 800}};
    frame.AddQuad(mirrored, Color::white(), "UI/halves");
    // Turned a quarter left: the picture's left half is now at the bottom.
    const Vec2 turned[4] = {{400, 900}, {400, 1300}, {200, 1300}, {200, 900}};
    frame.AddQuad(turned, Color::white(), "UI/halves");
    const Pixels q = Draw();
    // The turned picture starts at y = 900 and its halves meet at 1100, so 950 is in the blue one.
    // Its top end runs past the screen edge at 1280.
    EXPECT_EQ(q.At(300, 950), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(q.At(300, 1250), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(q.At(150, 200), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(q.At(450, 200), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(q.At(150, 700), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(q.At(450, 700), (Rgba{0, 0, 255, 255}));
    // Sharp at the drawn size: the texture is at least as wide as the quad.
    const auto image = offscreen->renderer().textures().Get("UI/halves", 400, 200);
    // Far above the file's own 40 pixels, so the art was not stretched up from a small bitmap; the
    // upper limit allows at most a fifth more than was asked for.
    EXPECT_GE(image.width, 400);
    EXPECT_LE(image.width, 480);
}

TEST_F(OffscreenRender, APictureTiltedALittleIsCopiedInStripsWhereTheTrianglesWouldPutIt) {
    // 300 x 90 about (360, 640), turned 0.8 degrees counter-clockwise: traffic rocking.
    const float a = 0.8f * kPi / 180, c = std::cos(a), s = std::sin(a);
    // Turns a point given from the picture's centre by the angle, then moves it to (360, 640).
    auto at = [&](float x, float y) { return Vec2{360 + x * c - y * s, 640 + x * s + y * c}; };
    const Vec2 corners[4] = {at(-150, -45), at(150, -45), at(150, 45), at(-150, 45)};
    frame.AddQuad(corners, Color::white(), "UI/halves");
    const Pixels p = Draw();
    // No triangles were used for the tilt, and the whole picture counts as one copied rectangle
    // however many strips it took.
    EXPECT_EQ(offscreen->renderer().stats().geometryCalls, 0);
    EXPECT_EQ(offscreen->renderer().stats().rectanglesCopied, 1);
    // The top edge rises from left to right by the tilt, within a pixel of the true line.
    for (float x : {-140.0f, -70.0f, 0.0f, 70.0f, 140.0f}) {
        // A strip one pixel wide and tall enough for the whole picture, so its ink box gives the
        // two edges in that column.
        const Rect ink = Ink(p, {360 + x, 560, 1, 160});
        // In column x the tilted top edge lies at 45 / cos + x * tan above the centre. For x = 140
        // that is 45.0 + 1.96, so about 686.96.
        EXPECT_NEAR(ink.yMax(), 640 + 45 / c + x * s / c, 1.0f) << "column " << x;
        EXPECT_NEAR(ink.y, 640 - 45 / c + x * s / c, 1.0f) << "column " << x;
    }
    EXPECT_EQ(p.At(300, 640), (Rgba{0, 0, 255, 255}));  // still the picture: blue on the left
    EXPECT_EQ(p.At(420, 640), (Rgba{255, 255, 0, 255}));
}

TEST_F(OffscreenRender, WhatAnOpaqueFullScreenPictureHidesIsNotDrawnButReadiedLater) {
    Quad(frame, {100, 100, 400, 200}, Color::white(), "UI/halves");
    Quad(frame, {0, 0, kW, kH}, Color{0.2f, 0.2f, 0.2f, 0.5f});  // translucent: it shows through
    Pixels p = Draw();
    EXPECT_EQ(offscreen->renderer().stats().itemsSkipped, 0);
    // Half of the blue, about 128, plus half of the grey's 51 gives about 153; without the picture
    // below it would be only about 26.
    EXPECT_GT(p.At(150, 200).b, 100);

    frame.Clear();
    Quad(frame, {100, 100, 400, 200}, Color::white(), "UI/halves");
    Quad(frame, {0, 0, kW, kH}, Color::Hex("#336699"));  // a splash over the garage
    Quad(frame, {300, 600, 100, 100}, Color::white());
    // The cache is emptied so that the count at the end can only come from this draw.
    offscreen->renderer().textures().Clear();
    p = Draw();
    // Only the picture under the opaque cover is skipped; the white quad comes later in the list
    // and is still drawn.
    EXPECT_EQ(offscreen->renderer().stats().itemsSkipped, 1);
    EXPECT_EQ(p.At(150, 200), (Rgba{0x33, 0x66, 0x99, 255}));
    EXPECT_EQ(p.At(350, 650), (Rgba{255, 255, 255, 255}));
    // The hidden picture's art is rasterised after the frame, ready for when it shows.
    EXPECT_EQ(offscreen->renderer().textures().textureCount(), 1u);
}

TEST_F(OffscreenRender, MissingImageDrawsNothingAndSaysSo) {
    // Must exist before the draw to catch the message the missing picture logs.
    LogCapture log;
    Quad(frame, {0, 0, 300, 300}, Color::white(), "UI/nothing_here");
    const Pixels p = Draw();
    EXPECT_EQ(p.At(150, 150), (Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(log.Contains("UI/nothing_here"));
}

TEST_F(OffscreenRender, TextInkFollowsTheAlignmentInItsBox) {
    const Rect box{60, 400, 600, 300};
    struct Case {
        TextAlign align;
        int column;  // 0 left, 1 centre, 2 right third of the box
        int row;     // 0 top, 1 middle, 2 bottom third
    };
    for (Case c : {Case{TextAlign::UpperLeft, 0, 0}, Case{TextAlign::MiddleCenter, 1, 1},
                   Case{TextAlign::LowerRight, 2, 2}}) {
        frame.Clear();
        frame.items.push_back(TextItem("Go!", box, c.align));
        const Pixels p = Draw();
        const Rect ink = Ink(p, {0, 0, kW, kH});
        ASSERT_GT(ink.width, 0) << static_cast<int>(c.align);
        // The middle of the ink is sorted into thirds of the box. Each is 200 wide, so a centre at
        // x = 360 gives (360 - 60) / 200 = 1.5, column 1.
        EXPECT_EQ(static_cast<int>((ink.center().x - box.x) / (box.width / 3)), c.column);
        // Rows are counted down from the top of the box, because y grows upwards.
        EXPECT_EQ(static_cast<int>((box.yMax() - ink.center().y) / (box.height / 3)), c.row);
    }
}

TEST_F(OffscreenRender, LongTextWrapsInsideItsBoxAndChineseHasGlyphs) {
    const Rect box{100, 300, 300, 600};
    frame.items.push_back(
        TextItem("the quick brown fox jumps over the lazy dog", box, TextAlign::UpperLeft));
    frame.items.push_back(TextItem("救援成功", {100, 1000, 500, 100}, TextAlign::MiddleCenter));
    const Pixels p = Draw();
    // Only the part of the screen below 950 is searched, which keeps the second text, at 1000 and
    // above, out of this measurement.
    const Rect ink = Ink(p, {0, 0, kW, 950});
    EXPECT_LE(ink.xMax(), box.xMax() + 1);
    // One line has a font size of 32, so ink taller than 96 cannot come from two lines.
    EXPECT_GT(ink.height, 3 * 32);  // more than two lines
    const Rect cjk = Ink(p, {0, 950, kW, 330});
    // The ink must be wider than 84 pixels, more than two characters of this size would fill.
    EXPECT_GT(cjk.width, 3 * 28);  // four wide glyphs, not boxes of nothing
}

TEST_F(OffscreenRender, TextColourOutlineAndRotation) {
    // Upright strokes side by side, so one horizontal scan through the middle crosses both fill
    // and outline many times.
    DrawItem t = TextItem("IIIIIIII", {200, 600, 320, 80}, TextAlign::MiddleCenter);
    t.color = Color::green();
    t.outline = Color::red();
    t.fontSize = 48;
    frame.items.push_back(t);
    Pixels p = Draw();
    Rect ink = Ink(p, {0, 0, kW, kH});
    ASSERT_GT(ink.width, 0);
    bool green = false, red = false;
    for (int x = static_cast<int>(ink.x); x < ink.xMax(); ++x) {
        const auto c = p.At(x, static_cast<int>(ink.center().y));
        // A pixel counts only when one channel is strong and the other weak, so blended edge
        // pixels prove neither colour.
        green |= c.g > 200 && c.r < 60;
        red |= c.r > 200 && c.g < 60;
    }
    EXPECT_TRUE(green);
    EXPECT_TRUE(red);
    EXPECT_GT(ink.width, ink.height);

    // A quarter turn stands the line up about the box's centre.
    frame.items[0].rotationDegrees = 90;
    p = Draw();
    const Rect turned = Ink(p, {0, 0, kW, kH});
    EXPECT_GT(turned.height, turned.width);
    // The box is 320 x 80 from (200, 600), so its centre is (360, 640). The ink need not be
    // exactly centred in it, hence the 6 pixels.
    EXPECT_NEAR(turned.center().x, 360, 6);
    EXPECT_NEAR(turned.center().y, 640, 6);
}

TEST_F(OffscreenRender, ClipRectsNestAndPop) {
    DrawItem push;
    push.kind = DrawItem::Kind::ClipPush;
    push.rect = {100, 100, 200, 200};
    // The list takes a copy, so the same item can be given a new rectangle and pushed again.
    frame.items.push_back(push);
    push.rect = {200, 0, 400, 150};  // intersects to 200..300 x 100..150
    frame.items.push_back(push);
    Quad(frame, {0, 0, kW, kH}, Color::red());
    // Removes the inner clip only; the 100 to 300 square is in force again for the green quad.
    frame.items.push_back(Pop());
    Quad(frame, {0, 0, 200, kH}, Color::green());  // only the outer clip now
    frame.items.push_back(Pop());
    // The outer clips are gone by now, so nothing but this empty one can hide the blue quad and
    // the text.
    push.rect = {600, 600, 0, 0};  // an empty clip hides everything inside it
    frame.items.push_back(push);
    Quad(frame, {0, 0, kW, kH}, Color::blue());
    frame.items.push_back(TextItem("hidden", {0, 0, kW, kH}, TextAlign::MiddleCenter));
    frame.items.push_back(Pop());
    const Pixels p = Draw();
    EXPECT_EQ(p.At(250, 120), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(p.At(150, 250), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(p.At(250, 250), (Rgba{0, 0, 0, 255}));  // red stayed inside the intersection
    EXPECT_EQ(p.At(150, 350), (Rgba{0, 0, 0, 255}));  // green inside the outer clip
    EXPECT_EQ(p.At(50, 50), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(p.At(360, 640), (Rgba{0, 0, 0, 255}));
}

TEST_F(OffscreenRender, BadIndicesAreDroppedNotDrawnFromOtherItems) {
    // The reference is used up before the next item is added, since growing the list may move its
    // items.
    DrawItem& bad = frame.items.emplace_back();
    bad.vertices = {Vertex(0, 0, Color::red()), Vertex(100, 0, Color::red()),
                    Vertex(0, 100, Color::red())};
    // There are three vertices, so index 7 is out of range. The whole triangle is dropped, not
    // just that corner, and the item after it still draws.
    bad.indices = {0, 1, 7};
    Quad(frame, {500, 500, 50, 50}, Color::green());
    const Pixels p = Draw();
    EXPECT_EQ(p.At(10, 10), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(p.At(525, 525), (Rgba{0, 255, 0, 255}));
}

TEST_F(OffscreenRender, ListLaidOutForAnotherSizeIsScaledToTheScreen) {
    // Half the screen's size in both directions, so everything doubles: 180 x 320 becomes 360 x
    // 640, and the two points checked lie ten pixels either side of that corner.
    frame.width = 360;
    frame.height = 640;
    Quad(frame, {0, 0, 180, 320}, Color::red());  // the lower-left quarter
    const Pixels p = Draw();
    EXPECT_EQ(p.At(350, 630), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(p.At(370, 650), (Rgba{0, 0, 0, 255}));
}

TEST_F(OffscreenRender, SavesTheFrameAsAPngOfTheScreenSize) {
    frame.background = Color{0, 0, 1, 1};
    backend->Present(Frame::OfScreen(frame));
    const fs::path file = assets / "shot.png";
    std::string error;
    ASSERT_TRUE(backend->SavePng(file, error)) << error;
    // IMG_Load hands over a surface that the caller must free.
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, kW);
    EXPECT_EQ(png->h, kH);
    SDL_FreeSurface(png);

    // The folder does not exist, so saving must return false and say why in the error text.
    EXPECT_FALSE(backend->SavePng(assets / "no" / "such" / "dir" / "x.png", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(OffscreenRender, InjectedEventsComeBackOnce) {
    BackendEvent down{BackendEvent::Kind::PointerDown};
    down.x = 10;
    backend->Inject(down);
    std::vector<BackendEvent> events;
    backend->PollEvents(events);
    // Asserted, not expected, because the next line reads the first element.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].x, 10);
    // Emptied so that the second poll is judged only by what it adds itself.
    events.clear();
    backend->PollEvents(events);
    EXPECT_TRUE(events.empty());
}

TEST(WindowFit, ScalesThePortraitScreenDownToTheDesktopButNeverUp) {
    struct Case {
        SDL_Rect usable;
        int w, h;
    };
    // Large desktops keep 720 x 1280. At 1080 high the height decides and some room is left: 571 /
    // 720 and 1015 / 1280 are both about 0.793. At 500 wide the width decides: 500 * 1280 / 720 =
    // 888.9, cut to 888. An empty desktop area leaves the size as it is.
    for (Case c : {Case{{0, 0, 3840, 2160}, 720, 1280}, Case{{0, 0, 1920, 1080}, 571, 1015},
                   Case{{0, 0, 500, 2000}, 500, 888}, Case{{0, 0, 0, 0}, 720, 1280}}) {
        const SDL_Point size = WindowBackend::FitWindow(720, 1280, c.usable);
        EXPECT_EQ(size.x, c.w) << c.usable.w << "x" << c.usable.h;
        EXPECT_EQ(size.y, c.h) << c.usable.w << "x" << c.usable.h;
    }
}

TEST(WindowFit, TheGameKeepsItsShapeCentredInAnyWindow) {
    struct Case {
        int outW, outH;
        SDL_Rect game;
    };
    // The smaller of the two ratios sets the scale and the rest is split evenly. For 1280 x 720 it
    // is 720 / 1280, so the width is 405 and the left bar (1280 - 405) / 2 = 437.5, cut to 437.
    // Unlike the window size, the picture may grow: 1200 x 1600 scales by 1.25. A window of no
    // size still gives 1 x 1, so the rectangle is not empty.
    for (Case c : {Case{720, 1280, {0, 0, 720, 1280}}, Case{1280, 720, {437, 0, 405, 720}},
                   Case{1200, 1600, {150, 0, 900, 1600}}, Case{720, 2000, {0, 360, 720, 1280}},
                   Case{0, 0, {0, 0, 1, 1}}}) {
        const SDL_Rect r = WindowBackend::Letterbox(720, 1280, c.outW, c.outH);
        EXPECT_EQ(r.x, c.game.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.y, c.game.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.w, c.game.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(r.h, c.game.h) << c.outW << "x" << c.outH;
    }
}

}  // namespace
}  // namespace engine::sdl

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "support/engine_harness.h"
#include "toolkit/blur_capture_image.h"
#include "toolkit/blur_material.h"
#include "toolkit/blur_once.h"

namespace lumen {
namespace {

using engine::DrawItem;
using engine::DrawList;
using engine::Vec2;

// One opaque flat-colour quad from (10, 10) to (30, 20) on a 100 x 50 texture.
DrawList SmallTexture(float alpha = 1) {
    DrawList t;
    t.width = 100;
    t.height = 50;
    t.background = engine::Color(0.2f, 0.4f, 0.6f, 0.5f);
    const Vec2 quad[4] = {{10, 10}, {30, 10}, {30, 20}, {10, 20}};
    t.AddQuad(quad, engine::Color(1, 0, 0, alpha)).source = "quad";
    return t;
}

// The alpha that `taps` layers of alpha a give when stacked.
float Stacked(float a, int taps) {
    return 1 - std::pow(1 - a, static_cast<float>(taps));
}

TEST(BlurMaterial, TapsSpreadOverTheDiscAroundTheCentre) {
    const BlurMaterial material;
    const std::vector<Vec2> taps = material.Offsets();
    ASSERT_EQ(taps.size(), static_cast<size_t>(material.taps));
    Vec2 mean;
    float farthest = 0, nearest = 1e9f;
    for (Vec2 o : taps) {
        mean += o / static_cast<float>(taps.size());
        farthest = std::max(farthest, o.magnitude());
        nearest = std::min(nearest, o.magnitude());
    }
    EXPECT_LE(farthest, material.radius);
    EXPECT_GT(farthest, material.radius * 0.9f);
    EXPECT_LT(nearest, material.radius * 0.2f);
    EXPECT_LT(mean.magnitude(), material.radius * 0.1f);  // no drift to one side
}

TEST(BlurMaterial, EachItemIsRebuiltFromFadedTapsOverAnOpaqueBackground) {
    struct Case {
        float alpha, inside;
    };
    const BlurMaterial material;
    for (Case c : {Case{1, material.coverage}, Case{0.5f, 0.5f}, Case{0.2f, 0.2f}}) {
        SCOPED_TRACE(c.alpha);
        const DrawList blurred = material.Apply(SmallTexture(c.alpha));
        EXPECT_EQ(blurred.width, 100);
        EXPECT_EQ(blurred.height, 50);
        ASSERT_EQ(blurred.items.size(), 1u + material.taps);
        // The picture is opaque: the background comes first, over the whole texture.
        const DrawItem& bg = blurred.items[0];
        EXPECT_EQ(bg.vertices[2].position, Vec2(100, 50));
        EXPECT_FLOAT_EQ(bg.vertices[0].color.a, 1);
        EXPECT_FLOAT_EQ(bg.vertices[0].color.b, 0.6f);

        Vec2 centre;
        for (size_t i = 1; i < blurred.items.size(); ++i) {
            const DrawItem& tap = blurred.items[i];
            EXPECT_EQ(tap.source, "quad");
            EXPECT_FLOAT_EQ(tap.vertices[0].color.r, 1);
            EXPECT_NEAR(Stacked(tap.vertices[0].color.a, material.taps), c.inside, 1e-4f);
            // Same size, shifted by at most the radius.
            EXPECT_NEAR(tap.vertices[2].position.x - tap.vertices[0].position.x, 20, 1e-4f);
            EXPECT_LE(Vec2::Distance(tap.vertices[0].position, {10, 10}), material.radius + 1e-3f);
            centre += tap.vertices[0].position / static_cast<float>(material.taps);
        }
        EXPECT_LT(Vec2::Distance(centre, {10, 10}), 1);
        // The last taps weigh most: they are the ones nearest the original place.
        EXPECT_LT(Vec2::Distance(blurred.items.back().vertices[0].position, {10, 10}),
                  Vec2::Distance(blurred.items[1].vertices[0].position, {10, 10}));
    }
}

TEST(BlurMaterial, TextIsBlurredAndClipsAreKept) {
    DrawList t = SmallTexture();
    const engine::Rect clip{0, 0, 50, 50};
    DrawItem& push = t.items.emplace_back();
    push.kind = DrawItem::Kind::ClipPush;
    push.rect = clip;
    DrawItem& text = t.items.emplace_back();
    text.kind = DrawItem::Kind::Text;
    text.text = "12 345K";
    text.rect = {20, 20, 40, 10};
    text.outline = engine::Color(0, 0, 0, 1);
    t.items.emplace_back().kind = DrawItem::Kind::ClipPop;

    BlurMaterial material;
    material.taps = 4;
    const DrawList blurred = material.Apply(t);
    ASSERT_EQ(blurred.items.size(), 1u + 4 + 1 + 4 + 1);
    EXPECT_EQ(blurred.items[5].kind, DrawItem::Kind::ClipPush);
    EXPECT_EQ(blurred.items[5].rect, clip);
    for (size_t i = 6; i < 10; ++i) {
        EXPECT_EQ(blurred.items[i].text, "12 345K");
        EXPECT_NEAR(Stacked(blurred.items[i].color.a, 4), material.coverage, 1e-4f);
        EXPECT_NEAR(Stacked(blurred.items[i].outline.a, 4), material.coverage, 1e-4f);
    }
    EXPECT_EQ(blurred.items[10].kind, DrawItem::Kind::ClipPop);
}

TEST(CaptureImage, StretchesThePictureOverItsRectangleInsideAClip) {
    engine::EngineHarness h;
    engine::SceneObject* canvas = engine::CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* backdrop = engine::CreateUIObject("blur", canvas->transform());
    backdrop->rectTransform()->SetLayout({0, 0}, {0, 0}, {0, 0}, {100, 200}, {200, 100});
    auto* image = backdrop->AddComponent<CaptureImage>();
    image->color = engine::Color(1, 1, 1, 0.5f);

    // Without a picture it is a plain raw image.
    h.StepFrames(1);
    std::vector<const DrawItem*> drawn;
    for (const DrawItem& item : h.lastFrame().items)
        if (item.source == "Canvas/blur") drawn.push_back(&item);
    ASSERT_EQ(drawn.size(), 1u);

    DrawList picture = SmallTexture();
    DrawItem& label = picture.items.emplace_back();
    label.kind = DrawItem::Kind::Text;
    label.rect = {50, 25, 20, 10};
    label.fontSize = 12;
    image->picture = std::make_shared<const DrawList>(picture);
    h.StepFrames(1);
    drawn.clear();
    for (const DrawItem& item : h.lastFrame().items)
        if (item.source == "Canvas/blur") drawn.push_back(&item);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0]->kind, DrawItem::Kind::ClipPush);
    EXPECT_EQ(drawn[0]->rect, engine::Rect(100, 200, 200, 100));
    // 100 x 50 texture pixels over 200 x 100 screen pixels: twice as large, from (100, 200).
    EXPECT_EQ(drawn[1]->vertices[0].position, Vec2(120, 220));
    EXPECT_EQ(drawn[1]->vertices[2].position, Vec2(160, 240));
    EXPECT_FLOAT_EQ(drawn[1]->vertices[0].color.a, 0.5f);
    EXPECT_EQ(drawn[2]->rect, engine::Rect(200, 250, 40, 20));
    EXPECT_FLOAT_EQ(drawn[2]->fontSize, 24);
    EXPECT_EQ(drawn[3]->kind, DrawItem::Kind::ClipPop);

    // The right half of the picture only: its middle lands on the left edge.
    image->uvRect = {0.5f, 0, 0.5f, 1};
    h.StepFrames(1);
    int texts = 0;
    for (const DrawItem& item : h.lastFrame().items) {
        if (item.source != "Canvas/blur" || item.kind != DrawItem::Kind::Text) continue;
        EXPECT_FLOAT_EQ(item.rect.x, 100);
        ++texts;
    }
    EXPECT_EQ(texts, 1);
}

// A world of two cameras and a canvas with the blurred backdrop, all on a 720 x 1280 screen.
class BlurOnceTest : public ::testing::Test {
  protected:
    BlurOnceTest() {
        front = MakeCamera("front", 5, engine::Color::blue());
        back = MakeCamera("back", -1, engine::Color::green());
        Sprite("road", {0, 0, 0});
        engine::SceneObject* canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* backdrop = engine::CreateUIObject("backdrop", canvas->transform());
        backdrop->rectTransform()->Stretch();
        backdrop->SetActive(false);
        image = backdrop->AddComponent<CaptureImage>();
        blur = backdrop->AddComponent<BlurOnce>();
        blur->cameraList = {front, back};
        blur->image = image;
        blur->material.taps = 4;
        h.StepFrames(1);
        // The front camera sees a second sprite, out of the back one's culling mask.
        front->cullingMask = 1u << 3;
        Sprite("car", {1, 0, 0})->layer = 3;
        back->cullingMask = 1u;
    }

    engine::Camera* MakeCamera(const char* name, float depth, engine::Color background) {
        engine::SceneObject* obj = engine::CreateObject(name);
        obj->transform()->SetPosition({0, 0, -10});
        auto* camera = obj->AddComponent<engine::Camera>();
        camera->orthographicSize = 6.4f;
        camera->depth = depth;
        camera->backgroundColor = background;
        return camera;
    }
    engine::SceneObject* Sprite(const char* name, engine::Vec3 at) {
        engine::SceneObject* obj = engine::CreateObject(name);
        obj->transform()->SetPosition(at);
        obj->AddComponent<engine::SpriteRenderer>()->sprite.path = "UI/card";
        return obj;
    }
    bool WorldDrawn() const {
        for (const DrawItem& item : h.lastFrame().items)
            if (item.source == "road") return true;
        return false;
    }

    engine::EngineHarness h;
    engine::Camera* front = nullptr;
    engine::Camera* back = nullptr;
    CaptureImage* image = nullptr;
    BlurOnce* blur = nullptr;
};

TEST_F(BlurOnceTest, CapturesAtHalfResolutionShowsTheBlurThenSwitchesTheCamerasOff) {
    image->sceneObject()->SetActive(true);
    EXPECT_FALSE(image->enabled());
    h.Step(0.08f);
    EXPECT_FALSE(image->enabled());
    h.Step(0.04f);  // the 0.1 s wait ends; the capture runs after that frame's render
    ASSERT_TRUE(image->enabled());
    ASSERT_TRUE(image->picture);
    EXPECT_EQ(image->picture->width, 360);
    EXPECT_EQ(image->picture->height, 640);
    // Lowest depth first: the back camera's clear colour is the background, the front one
    // paints its own over it, then its sprite.
    EXPECT_EQ(blur->cameraList.front().get(), back);
    std::vector<std::string> sources;
    for (const DrawItem& item : image->picture->items)
        if (sources.empty() || sources.back() != item.source) sources.push_back(item.source);
    EXPECT_EQ(sources, (std::vector<std::string>{"background", "road", "front", "car"}));
    EXPECT_EQ(image->picture->items[0].vertices[0].color, engine::Color::green());
    // The road sprite (1 x 1 unit at 100 pixels a unit) is 50 texture pixels wide.
    const DrawItem& road = image->picture->items[1];
    EXPECT_NEAR(road.vertices[1].position.x - road.vertices[0].position.x, 50, 1e-3f);

    EXPECT_TRUE(front->enabled());
    EXPECT_TRUE(WorldDrawn());
    h.Step(0.3f);
    EXPECT_FALSE(front->enabled());
    EXPECT_FALSE(back->enabled());
    EXPECT_FALSE(WorldDrawn());
    // The backdrop still shows the world, blurred, from the picture.
    bool backdropShowsRoad = false;
    for (const DrawItem& item : h.lastFrame().items)
        backdropShowsRoad |= item.source == "Canvas/backdrop" && item.vertices.size() == 4;
    EXPECT_TRUE(backdropShowsRoad);

    blur->SetEnabled(false);
    EXPECT_TRUE(front->enabled());
    EXPECT_TRUE(back->enabled());
}

TEST_F(BlurOnceTest, DisabledBeforeTheCaptureLeavesTheCamerasOnAndShowsNothing) {
    image->sceneObject()->SetActive(true);
    h.Step(0.05f);
    image->sceneObject()->SetActive(false);
    h.Step(0.5f);
    EXPECT_FALSE(image->picture);
    EXPECT_TRUE(front->enabled());
    EXPECT_TRUE(back->enabled());

    // A camera destroyed meanwhile is skipped, and enabling again captures anew.
    engine::DestroyImmediate(front->sceneObject());
    image->sceneObject()->SetActive(true);
    h.Step(0.5f);
    ASSERT_TRUE(image->picture);
    EXPECT_FALSE(back->enabled());
    image->sceneObject()->SetActive(false);
    EXPECT_TRUE(back->enabled());
}

}  // namespace
}  // namespace lumen

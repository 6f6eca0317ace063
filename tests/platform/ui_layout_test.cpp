// Rect transform layout: anchors, pivots, stretching, offsets, canvas scaling, and keeping the
// layout and the world position in step when objects move or change parents.
#include <gtest/gtest.h>

#include <cmath>

#include "ui_test_scene.h"

namespace {

using namespace engine;
using namespace uitest;

void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect screen;  // expected bottom-left corner and size in screen pixels
};

TEST(UiLayout, AnchorsPivotsAndStretchPlaceRectanglesOnTheScreen) {
    const LayoutCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {310, 590, 100, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 50}, {20, 1200, 200, 50}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 40}, {610, 10, 100, 40}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -100},
         {20, 50, 680, 1180}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 110}, {0, 1170, 720, 110}},
        {"split anchors, corner pivot",
         {.25f, .5f},
         {.75f, .5f},
         {0, 0},
         {0, 0},
         {0, 100},
         {180, 640, 360, 100}},
    };
    UiScene s;
    for (const LayoutCase& c : cases) {
        SceneObject* obj =
            UiScene::Box(c.name, s.root(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(WorldRect(obj), c.screen, c.name);
        // The world position is the pivot's screen position.
        Vec2 pivotAt{c.screen.x + c.pivot.x * c.screen.width,
                     c.screen.y + c.pivot.y * c.screen.height};
        EXPECT_NEAR(obj->transform()->position().x, pivotAt.x, 0.01f) << c.name;
        EXPECT_NEAR(obj->transform()->position().y, pivotAt.y, 0.01f) << c.name;
    }
}

TEST(UiLayout, ChildrenFollowTheirParentsRectangleAndItsChanges) {
    UiScene s;
    // A parent pivoted at its top-left corner: the child's anchors are still fractions of
    // the parent's rectangle, not of its pivot.
    SceneObject* panel =
        UiScene::Box("panel", s.root(), {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 50});
    SceneObject* centre = UiScene::Box("centre", panel->transform(), {.5f, .5f}, {.5f, .5f},
                                       {.5f, .5f}, {0, 0}, {10, 10});
    SceneObject* fill = CreateUIObject("fill", panel->transform());
    fill->rectTransform()->Stretch();
    ExpectRect(WorldRect(centre), {115, 1220, 10, 10}, "centre");
    ExpectRect(WorldRect(fill), {20, 1200, 200, 50}, "fill");

    // Growing the parent moves the centred child and stretches the filling one.
    panel->rectTransform()->SetSizeDelta({400, 100});
    ExpectRect(WorldRect(centre), {215, 1195, 10, 10}, "centre after resize");
    ExpectRect(WorldRect(fill), {20, 1150, 400, 100}, "fill after resize");
}

TEST(UiLayout, OffsetsMoveOneEdgeAndReadBack) {
    UiScene s;
    SceneObject* obj = CreateUIObject("inset", s.root());
    RectTransform* rt = obj->rectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(WorldRect(obj), {10, 20, 680, 1220}, "inset");
    EXPECT_EQ(rt->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{-30, -40}));
    // Moving the top edge leaves the bottom edge where it was.
    rt->SetOffsetMax({-30, -140});
    ExpectRect(WorldRect(obj), {10, 20, 680, 1120}, "lower top edge");
}

struct ScaleCase {
    int width, height;
    float match;
    float scale;
};

TEST(UiLayout, CanvasScalerBlendsWidthAndHeightRatios) {
    const ScaleCase cases[] = {
        {720, 1280, 0, 1},      {1080, 1920, 0, 1.5f}, {1080, 1600, 0, 1.5f},
        {1080, 1600, 1, 1.25f}, {1440, 2560, 0.5f, 2}, {1440, 1280, 0.5f, std::sqrt(2.0f)},
        {540, 1280, 1, 1},
    };
    for (const ScaleCase& c : cases) {
        UiScene s(c.width, c.height, c.match);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        EXPECT_NEAR(s.canvas->scaleFactor, c.scale, 1e-4f);
        // The canvas covers the screen in canvas units.
        Rect r = s.canvasObject->rectTransform()->rect();
        EXPECT_NEAR(r.width * c.scale, c.width, 0.01f);
        EXPECT_NEAR(r.height * c.scale, c.height, 0.01f);
        ExpectRect(WorldRect(s.canvasObject),
                   {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}, "canvas");
    }
}

TEST(UiLayout, ResizedScreenRelaysTheCanvasOutInScreenPixels) {
    UiScene s;
    SceneObject* corner =
        UiScene::Box("corner", s.root(), {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100});
    SceneObject* full = CreateUIObject("full", s.root());
    full->rectTransform()->Stretch();
    ExpectRect(WorldRect(corner), {600, 1160, 100, 100}, "corner at reference size");

    s.backend.width = 1080;
    s.backend.height = 2340;  // a taller phone: width is matched, scale 1.5
    s.engine.Tick();
    ExpectRect(WorldRect(corner), {1080 - 30 - 150, 2340 - 30 - 150, 150, 150}, "corner");
    ExpectRect(WorldRect(full), {0, 0, 1080, 2340}, "full");
    // The layout itself is unchanged: only the canvas moved and scaled.
    EXPECT_EQ(corner->rectTransform()->anchoredPosition(), (Vec2{-20, -20}));
}

TEST(UiLayout, WorldPositionsCarryBetweenUiObjectsAndTheLayoutFollows) {
    UiScene s;
    SceneObject* counter =
        UiScene::Box("counter", s.root(), {0, 1}, {0, 1}, {0, 1}, {40, -40}, {60, 60});
    SceneObject* panel =
        UiScene::Box("panel", s.root(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, -200}, {400, 400});
    SceneObject* icon = UiScene::Box("icon", panel->transform(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f},
                                     {0, 0}, {50, 50});

    // A fly-in puts the icon at the counter's world position.
    icon->transform()->SetPosition(counter->transform()->position());
    EXPECT_EQ(Flat(icon->transform()->position()), (Vec2{40, 1240}));
    EXPECT_NEAR(icon->rectTransform()->anchoredPosition().x, 40 - 360, 0.01f);
    EXPECT_NEAR(icon->rectTransform()->anchoredPosition().y, 1240 - 440, 0.01f);

    // A later relayout of the parent keeps the moved place, not the old one.
    panel->rectTransform()->SetSizeDelta({300, 300});
    EXPECT_NEAR(icon->transform()->position().x, 40, 0.01f);
    EXPECT_NEAR(icon->transform()->position().y, 1240, 0.01f);
}

TEST(UiLayout, ReparentingKeepsTheWorldPlaceOrTheLayoutAsAsked) {
    UiScene s;
    SceneObject* left = UiScene::Box("left", s.root(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300});
    SceneObject* right =
        UiScene::Box("right", s.root(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 300});
    SceneObject* item =
        UiScene::Box("item", left->transform(), {0, 1}, {0, 1}, {0, 1}, {10, -10}, {40, 40});
    ExpectRect(WorldRect(item), {10, 250, 40, 40}, "under left");

    item->transform()->SetParent(right->transform(), true);
    ExpectRect(WorldRect(item), {10, 250, 40, 40}, "world kept under right");
    EXPECT_NEAR(item->rectTransform()->anchoredPosition().x, 10 - 420, 0.01f);

    // Keeping local values keeps the layout: top-left of the new parent, 10 px in.
    item->transform()->SetParent(left->transform(), true);
    item->transform()->SetParent(right->transform(), false);
    EXPECT_EQ(item->rectTransform()->anchoredPosition(), (Vec2{10, -10}));
    ExpectRect(WorldRect(item), {430, 1230, 40, 40}, "layout kept under right");
}

}  // namespace

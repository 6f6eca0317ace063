/*
 * Checks a dimming mask with a rectangular hole on a live UI tree, from the mesh it builds to the
 * touches it lets through. The fixture puts a click-counting button under the mask and steps one
 * frame, so the mask has taken its hole from the arrow before a test body starts. A test then
 * changes the arrow or the mask, steps a frame where the hole has to catch up, and reads back
 * centre, size, build count, vertices or clicks. Expected screen points assume a screen centre of
 * (360, 640) with y growing upwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_harness.h"
#include "toolkit/guide_highlight_mask.h"

namespace lumen {
namespace {

using engine::Vec2;

// A full-screen button under a full-screen mask whose hole follows a small arrow rectangle.
class GuideMaskTest : public ::testing::Test {
  protected:
    GuideMaskTest() {
        engine::SceneObject* canvas = engine::CreateUIObject("Canvas");
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* under = engine::CreateUIObject("under", canvas->transform());
        under->rectTransform()->Stretch();
        under->AddComponent<engine::Image>();
        under->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });

        // Added to the canvas after the button, so it lies on top and meets a touch first.
        engine::SceneObject* cover = engine::CreateUIObject("mask", canvas->transform());
        cover->rectTransform()->Stretch();
        mask = GuideHighlightMask::AddTo(cover);
        mask->color = engine::Color(0, 0, 0, 0.7f);
        engine::SceneObject* target = engine::CreateUIObject("arrow", cover->transform());
        arrow = target->rectTransform();
        // Anchors and pivot sit in the middle, so the position (100, -200) is also the hole's
        // centre and (120, 80) its size.
        arrow->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {120, 80});
        mask->arrow = arrow;
        h.StepFrames(1);
    }

    // Built before the constructor body runs, which creates its objects in this engine.
    engine::EngineHarness h;
    GuideHighlightMask* mask = nullptr;
    engine::RectTransform* arrow = nullptr;
    int clicks = 0;
};

TEST_F(GuideMaskTest, SixteenVerticesFrameTheHoleInFourStrips) {
    // The hole's centre and size are in the mask's own space, whose origin is the mask's pivot.
    struct Case {
        Vec2 pivot, maskSize, center, hole;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {400, 300}, {50, -20}, {80, 60}},
        {{0, 0}, {200, 100}, {10, 10}, {40, 40}},
        // Larger than the mask and partly outside: nothing clamps it.
        {{0.5f, 0.5f}, {100, 100}, {80, 0}, {300, 20}},
    };
    for (const Case& c : cases) {
        // With no arrow to follow, the centre and size set by hand below stay in force.
        mask->arrow = nullptr;
        mask->rectTransform()->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, c.pivot, {0, 0}, c.maskSize);
        mask->center = c.center;
        mask->size = c.hole;
        mask->SetVerticesDirty();
        // The first case gives l = -200, b = -150, r = 200, t = 150 and a hole from (10, -50) to
        // (90, 10).
        const float l = -c.pivot.x * c.maskSize.x, b = -c.pivot.y * c.maskSize.y;
        const float r = l + c.maskSize.x, t = b + c.maskSize.y;
        const float hl = c.center.x - c.hole.x / 2, hr = c.center.x + c.hole.x / 2;
        const float hb = c.center.y - c.hole.y / 2, ht = c.center.y + c.hole.y / 2;
        // Four vertices per strip, from the bottom left corner clockwise: left of the hole at full
        // height, above it, right of it at full height, below it.
        const std::vector<Vec2> expected = {{l, b},  {l, t},   {hl, t},  {hl, b}, {hl, ht}, {hl, t},
                                            {hr, t}, {hr, ht}, {hr, b},  {hr, t}, {r, t},   {r, b},
                                            {hl, b}, {hl, hb}, {hr, hb}, {hr, b}};
        const auto& vertices = mask->vertices();
        ASSERT_EQ(vertices.size(), 16u);
        for (size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(vertices[i].position, expected[i]) << "vertex " << i;
            EXPECT_EQ(vertices[i].color, mask->color);
        }
    }
    // Each strip is two triangles sharing a diagonal, such as 0-1-2 and 2-3-0.
    const std::vector<std::uint16_t> quads = {0, 1, 2,  2,  3,  0, 4,  5,  6,  6,  7,  4,
                                              8, 9, 10, 10, 11, 8, 12, 13, 14, 14, 15, 12};
    EXPECT_EQ(mask->indices(), quads);
}

TEST_F(GuideMaskTest, FollowsTheArrowInTheFrameItMovesAndOnlyThen) {
    EXPECT_EQ(mask->center, Vec2(100, -200));
    EXPECT_EQ(mask->size, Vec2(120, 80));
    // Counts are compared with this baseline, because the fixture's own frame has already built
    // the mesh.
    const int built = mask->meshBuilds();
    h.StepFrames(5);
    EXPECT_EQ(mask->meshBuilds(), built);  // still: no rebuild

    arrow->SetAnchoredPosition({100.5f, -200});
    h.StepFrames(1);
    EXPECT_EQ(mask->center, Vec2(100.5f, -200));
    EXPECT_EQ(mask->meshBuilds(), built + 1);
    arrow->SetSizeDelta({10, 10});
    h.StepFrames(1);
    EXPECT_EQ(mask->size, Vec2(10, 10));
    EXPECT_EQ(mask->meshBuilds(), built + 2);
    // The engine's own reasons rebuild too: a new colour.
    mask->color = engine::Color(0, 0, 0, 0.5f);
    h.StepFrames(1);
    EXPECT_EQ(mask->meshBuilds(), built + 3);

    // The drawn item has the sixteen vertices on screen: the hole's left edge at the screen
    // centre + 100.5 - 5.
    const engine::DrawItem* drawn = nullptr;
    for (const engine::DrawItem& item : h.lastFrame().items)
        if (SourcePath(item) == "Canvas/mask") drawn = &item;
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->vertices.size(), 16u);
    EXPECT_FLOAT_EQ(drawn->vertices[2].position.x, 360 + 95.5f);
    // Vertex 13 is the top left corner of the strip below the hole, so its y is the hole's lower
    // edge: -200 - 5 = -205.
    EXPECT_FLOAT_EQ(drawn->vertices[13].position.y, 640 - 205);
}

TEST_F(GuideMaskTest, TouchesPassOnlyInsideTheHole) {
    const Vec2 inHole{360 + 100, 640 - 200};
    const Vec2 outside{360 - 100, 640 + 300};
    h.Tap(outside.x, outside.y);
    EXPECT_EQ(clicks, 0);
    h.Tap(inHole.x, inHole.y);
    EXPECT_EQ(clicks, 1);
    // The mask answers whether it catches the touch itself, so false inside the hole is what lets
    // the button below have it.
    EXPECT_FALSE(mask->IsRaycastLocationValid(inHole, nullptr));
    EXPECT_TRUE(mask->IsRaycastLocationValid(outside, nullptr));

    // A hole of no size lets nothing through, not even at its centre.
    arrow->SetSizeDelta({0, 0});
    // The mask takes over the arrow's new size during a frame, so one has to pass before the tap.
    h.StepFrames(1);
    h.Tap(inHole.x, inHole.y);
    EXPECT_EQ(clicks, 1);
    // Without an arrow the mask blocks everything.
    mask->arrow = nullptr;
    EXPECT_TRUE(mask->IsRaycastLocationValid(inHole, nullptr));
}

}  // namespace
}  // namespace lumen

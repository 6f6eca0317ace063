// The canvas's draw list: hierarchy order across canvases, colours through canvas groups and
// button tints, filled images, text boxes in screen pixels and clips around scroll views.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui_test_scene.h"

namespace {

using namespace engine;
using namespace uitest;

// Keeps list order, which is the order things are drawn in. A clip push is listed under its
// object's path, so an object that clips and also has an image appears twice.
std::vector<std::string> Sources(const DrawList& list) {
    std::vector<std::string> out;
    for (const DrawItem& item : list.items)
        out.push_back(item.kind == DrawItem::Kind::ClipPop ? "pop" : SourcePath(item));
    return out;
}

// Gives the first item drawn for that path, or null when nothing was drawn, which some tests
// expect. Clip pushes are passed over because they carry the same path as the object's own
// graphic. The pointer reaches into the list, so a result taken from a temporary list must be used
// within the same statement.
const DrawItem* BySource(const DrawList& list, const std::string& source) {
    for (const DrawItem& item : list.items)
        if (SourcePath(item) == source && item.kind != DrawItem::Kind::ClipPush) return &item;
    return nullptr;
}

// Adds up half the cross product of each triangle. The absolute value makes winding irrelevant,
// but overlapping triangles count twice, so a fan that sweeps over itself shows up as too much
// area.
float Area(const DrawItem& item) {
    float area = 0;
    // Written as i + 2 < size because size - 2 would wrap round for an empty index list.
    for (size_t i = 0; i + 2 < item.indices.size(); i += 3) {
        Vec2 a = item.vertices[item.indices[i]].position;
        Vec2 b = item.vertices[item.indices[i + 1]].position;
        Vec2 c = item.vertices[item.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

// Inside one canvas the order is depth first: a parent, then each child with its whole subtree, in
// order of creation. An inactive object and a disabled image both leave no item.
TEST(UiRender, ChildrenDrawOverParentsAndCanvasesBySortingOrder) {
    UiScene s;
    Image* panel = UiScene::ImageBox("panel", s.root(), {0, 0}, {400, 400});
    Image* first = UiScene::ImageBox("first", panel->transform(), {0, 0}, {100, 100});
    UiScene::ImageBox("inner", first->transform(), {0, 0}, {50, 50});
    UiScene::ImageBox("second", panel->transform(), {0, 0}, {100, 100});
    UiScene::ImageBox("hidden", panel->transform(), {0, 0}, {100, 100})
        ->sceneObject()
        ->SetActive(false);
    UiScene::ImageBox("off", panel->transform(), {0, 0}, {100, 100})->SetEnabled(false);

    // A second canvas made later but sorted below the first draws first.
    SceneObject* under = CreateUIObject("Under");
    under->AddComponent<Canvas>()->sortingOrder = -1;
    UiScene::ImageBox("back", under->transform(), {0, 0}, {10, 10});

    DrawList list = s.Draw();
    EXPECT_EQ(Sources(list),
              (std::vector<std::string>{"Under/back", "Canvas/panel", "Canvas/panel/first",
                                        "Canvas/panel/first/inner", "Canvas/panel/second"}));

    // Raycasts agree with the drawing: the top canvas wins where both have something.
    UiScene::ImageBox("cover", under->transform(), {0, 0}, {800, 1400})->SetEnabled(true);
    // The point is the centre of the 720x1280 screen, where panel, first, inner and second all
    // overlap. The one drawn last, second, is hit, although inner lies deeper in the tree.
    EXPECT_EQ(s.events().Raycast({360, 640})->transform()->Path(), "Canvas/panel/second");
    under->GetComponent<Canvas>()->sortingOrder = 5;
    // Only the sorting order changed and nothing was drawn in between, so the raycast has to read
    // the order afresh.
    EXPECT_EQ(s.events().Raycast({360, 640})->transform()->Path(), "Under/cover");
}

TEST(UiRender, CanvasGroupsMultiplyAlphaAndButtonsTintTheirGraphic) {
    UiScene s;
    SceneObject* outer = CreateUIObject("outer", s.root());
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* inner = CreateUIObject("inner", outer->transform());
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* icon = UiScene::ImageBox("icon", inner->transform(), {0, 0}, {10, 10});
    icon->color = Color{1, 0, 0, 0.8f};
    int clicks = 0;
    Button* buy = UiScene::ButtonBox("buy", s.root(), {0, 300}, {200, 80}, &clicks);

    DrawList list = s.Draw();
    const DrawItem* drawn = BySource(list, "Canvas/outer/inner/icon");
    ASSERT_NE(drawn, nullptr);
    // 0.8 of the icon times 0.5 of each group gives 0.2. Groups scale alpha alone, so red stays
    // exactly 1.
    EXPECT_NEAR(drawn->vertices[0].color.a, 0.8f * 0.25f, 1e-5f);
    EXPECT_EQ(drawn->vertices[0].color.r, 1);
    EXPECT_EQ(BySource(list, "Canvas/buy")->vertices[0].color, Color::white());

    // The group now drops outer's factor but keeps its own: 0.8 * 0.5 = 0.4.
    innerGroup->ignoreParentGroups = true;
    EXPECT_NEAR(BySource(s.Draw(), "Canvas/outer/inner/icon")->vertices[0].color.a, 0.4f, 1e-5f);
    innerGroup->alpha = 0;
    // A graphic with zero alpha is left out of the list, not drawn transparent.
    EXPECT_EQ(BySource(s.Draw(), "Canvas/outer/inner/icon"), nullptr) << "fully faded";

    buy->interactable = false;
    EXPECT_EQ(BySource(s.Draw(), "Canvas/buy")->vertices[0].color, buy->disabledColor);
    buy->interactable = true;
    // The button's centre: 300 above the screen centre at y 640. Press runs a whole frame, so the
    // tint is already in place when the next list is drawn.
    s.Press({360, 940});
    EXPECT_EQ(BySource(s.Draw(), "Canvas/buy")->vertices[0].color, buy->pressedColor);
    s.Release({360, 940});
    EXPECT_EQ(clicks, 1);
}

// One sweep to try: where it starts, which way it turns and how much of the turn it fills.
struct RadialCase {
    int origin;
    bool clockwise;
    float amount;
    Rect covers;  // the unit-square box every vertex lies in
};

TEST(UiRender, RadialFillCoversItsShareOfTheRectangleFromItsOrigin) {
    using O = Image::Origin360;
    // These amounts are multiples of an eighth. Each 45 degree step from an edge's middle to a
    // corner, or back, covers an eighth of the rectangle, so angle and area agree here. Left,
    // clockwise, 0.375 takes three steps: to the top-left corner, the top middle and the top-right
    // corner. It stays within the upper half yet fills only 3/8, so the box checks the place and
    // the area checks the share.
    const RadialCase cases[] = {
        {O::Bottom, true, 0.25f, {0, 0, .5f, .5f}},  // bottom, clockwise: bottom-left
        {O::Bottom, false, 0.25f, {.5f, 0, .5f, .5f}}, {O::Right, true, 0.25f, {.5f, 0, .5f, .5f}},
        {O::Top, false, 0.5f, {0, 0, .5f, 1}},      // top, counter-clockwise: left half
        {O::Left, true, 0.375f, {0, .5f, 1, .5f}},  // through the top-left corner and on
        {O::Bottom, true, 0.625f, {0, 0, 1, 1}},
    };
    UiScene s;
    // A wide, off-centre rectangle: shares hold in the rectangle's own proportions.
    Image* ring = UiScene::ImageBox("ring", s.root(), {100, 50}, {300, 100});
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    // The box's centre is (460, 690), which puts its bottom-left corner at (310, 640).
    const Rect screen{360 + 100 - 150, 640 + 50 - 50, 300, 100};
    for (const RadialCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "origin " << c.origin << " cw " << c.clockwise << " amount " << c.amount);
        ring->fillOrigin = c.origin;
        ring->fillClockwise = c.clockwise;
        ring->fillAmount = c.amount;
        // The list is kept in a variable because fan refers into it.
        DrawList list = s.Draw();
        ASSERT_EQ(list.items.size(), 1u);
        const DrawItem& fan = list.items[0];
        // A quarter of 300 * 100, for example, is 7500 square pixels.
        EXPECT_NEAR(Area(fan), c.amount * screen.width * screen.height, 0.5f);
        for (const DrawVertex& v : fan.vertices) {
            // Back to the unit square with y up, so one set of expected boxes serves a 3:1
            // rectangle.
            Vec2 u{(v.position.x - screen.x) / screen.width,
                   (v.position.y - screen.y) / screen.height};
            EXPECT_GE(u.x, c.covers.xMin() - 1e-4f);
            EXPECT_LE(u.x, c.covers.xMax() + 1e-4f);
            EXPECT_GE(u.y, c.covers.yMin() - 1e-4f);
            EXPECT_LE(u.y, c.covers.yMax() + 1e-4f);
            EXPECT_NEAR(v.uv.x, u.x, 1e-4f) << "uv follows the position";
            EXPECT_NEAR(v.uv.y, 1 - u.y, 1e-4f);
        }
        EXPECT_EQ(fan.imagePixelSize, (Vec2{300, 100})) << "rasterised at full size";
    }
    // Between the corners the sweep goes by angle (a ring fills at an even pace): 80% from
    // the bottom, clockwise, ends 18 degrees short of the bottom again.
    ring->fillOrigin = O::Bottom;
    ring->fillClockwise = true;
    ring->fillAmount = 0.8f;
    // Relies on the fan's last vertex being where the sweep ends. Its uv is used since the unit
    // square keeps the angle free of the rectangle's stretch.
    Vec2 end = s.Draw().items.at(0).vertices.back().uv;
    // 0.8 of a turn is 288 degrees. Clockwise from -90 that reaches -378, the same direction as
    // -18, just below the middle of the right edge. The 1 - y turns v, counted from the top, back
    // into y up.
    EXPECT_NEAR(std::atan2((1 - end.y) - 0.5f, end.x - 0.5f) * kRad2Deg, -90 + 72, 1e-3f);

    ring->fillAmount = 0;
    EXPECT_TRUE(s.Draw().items.empty());
    ring->fillAmount = 1;
    // A full turn has to close exactly, with no gap and no overlap: 30000 square pixels.
    EXPECT_NEAR(Area(s.Draw().items.at(0)), 300 * 100, 0.5f);
}

// The bar spans x 160 to 560 on screen. Position and uv are cut together, so the image is
// uncovered and not squeezed.
TEST(UiRender, BarFillsClipTheQuadAndItsImageFromTheOrigin) {
    UiScene s;
    Image* bar = UiScene::ImageBox("bar", s.root(), {0, 0}, {400, 40});
    bar->sprite.path = "UI/progress";
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.25f;
    // Copied out, since the list is a temporary that is gone after this statement.
    const DrawItem item = s.Draw().items.at(0);
    EXPECT_EQ(item.image, "UI/progress");
    EXPECT_FLOAT_EQ(item.vertices[0].position.x, 160);  // bottom-left
    EXPECT_FLOAT_EQ(item.vertices[1].position.x, 260);  // bottom-right: a quarter along
    EXPECT_FLOAT_EQ(item.vertices[1].uv.x, 0.25f);
    // The image size stays that of the whole bar although only a quarter of it is drawn.
    EXPECT_EQ(item.imagePixelSize, (Vec2{400, 40}));

    // Now the right end stays put: 560 - 100 = 460, and u runs from 0.75 to 1.
    bar->fillOrigin = Image::OriginHorizontal::Right;
    const DrawItem right = s.Draw().items.at(0);
    EXPECT_FLOAT_EQ(right.vertices[0].position.x, 460);
    EXPECT_FLOAT_EQ(right.vertices[0].uv.x, 0.75f);
    EXPECT_FLOAT_EQ(right.vertices[1].position.x, 560);
}

TEST(UiRender, AspectKeepingImagesAndRawImageUvs) {
    UiScene s;
    // A 2:1 sprite in a square pivoted at its bottom: full width, half height, at the bottom.
    SceneObject* obj =
        UiScene::Box("car", s.root(), {.5f, .5f}, {.5f, .5f}, {.5f, 0}, {0, 0}, {100, 100});
    auto* car = obj->AddComponent<Image>();
    car->sprite.path = "Car/car_1";
    car->sprite.pixelSize = {200, 100};
    // The scale is the smaller of 100/200 and 100/100, so the sprite becomes 100x50. The spare 50
    // goes above it because the pivot is at the bottom.
    car->preserveAspect = true;
    const DrawItem fitted = s.Draw().items.at(0);
    EXPECT_EQ(fitted.vertices[0].position, (Vec2{310, 640}));  // bottom-left
    EXPECT_EQ(fitted.vertices[2].position, (Vec2{410, 690}));  // top-right
    // Takes the car out of the list so that the raw image is item 0 below.
    obj->SetActive(false);

    // uvRect counts from the bottom; draw items count v from the top.
    auto* view =
        UiScene::Box("view", s.root(), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100})
            ->AddComponent<RawImage>();
    view->texture = "camera:garage";
    view->uvRect = {0.25f, 0.1f, 0.5f, 0.2f};
    const DrawItem raw = s.Draw().items.at(0);
    EXPECT_EQ(raw.image, "camera:garage");
    EXPECT_FLOAT_EQ(raw.vertices[0].uv.x, 0.25f);  // bottom-left
    // The bottom edge at 0.1 becomes v = 1 - 0.1 = 0.9, and the top edge at 0.1 + 0.2 = 0.3
    // becomes 0.7.
    EXPECT_FLOAT_EQ(raw.vertices[0].uv.y, 0.9f);
    EXPECT_FLOAT_EQ(raw.vertices[2].uv.x, 0.75f);  // top-right
    EXPECT_FLOAT_EQ(raw.vertices[2].uv.y, 0.7f);
}

TEST(UiRender, TextBoxesAreInScreenPixelsAtTheCanvasScale) {
    UiScene s(1080, 1920);  // scale 1.5
    SceneObject* obj =
        UiScene::Box("title", s.root(), {.5f, 1}, {.5f, 1}, {.5f, 1}, {0, -100}, {400, 60});
    auto* title = obj->AddComponent<Text>();
    title->text = "Lumen Road";
    title->fontSize = 40;
    title->alignment = TextAlign::UpperLeft;
    title->outline = Color{0.1f, 0.1f, 0.2f, 1};
    obj->AddComponent<CanvasGroup>()->alpha = 0.5f;
    obj->transform()->SetLocalEulerAngles({0, 0, 90});

    const DrawItem item = s.Draw().items.at(0);
    EXPECT_EQ(item.kind, DrawItem::Kind::Text);
    EXPECT_EQ(item.text, "Lumen Road");
    // Pivot at the top centre, 150 px below the screen's top; rotated about that pivot.
    EXPECT_NEAR(item.rect.width, 600, 0.01f);
    EXPECT_NEAR(item.rect.height, 90, 0.01f);
    // Before the turn the centre lies 45 px below the pivot, half of the height of 90. A quarter
    // turn counter-clockwise moves that offset from (0, -45) to (45, 0), so the centre ends level
    // with the pivot and to its right.
    EXPECT_NEAR(item.rect.center().x, 540 + 45, 0.01f);
    EXPECT_NEAR(item.rect.center().y, 1920 - 150, 0.01f);
    EXPECT_NEAR(item.rotationDegrees, 90, 1e-3f);
    EXPECT_FLOAT_EQ(item.fontSize, 60);
    EXPECT_EQ(item.align, TextAlign::UpperLeft);
    EXPECT_FLOAT_EQ(item.color.a, 0.5f);
    // The group's alpha reaches the outline as well as the fill.
    EXPECT_FLOAT_EQ(item.outline.a, 0.5f);
}

// Pushes and pops must pair up around each subtree, or later siblings would be clipped too.
TEST(UiRender, ScrollViewportsAndMasksClipTheirSubtree) {
    UiScene s;
    Image* view = UiScene::ImageBox("view", s.root(), {0, 0}, {400, 300});
    auto* scroll = view->sceneObject()->AddComponent<ScrollRect>();
    Image* content = UiScene::ImageBox("content", view->transform(), {0, 0}, {400, 1000});
    scroll->content = content->rectTransform();
    UiScene::ImageBox("after", s.root(), {0, 0}, {10, 10});
    SceneObject* masked = CreateUIObject("masked", s.root());
    masked->AddComponent<RectMask2D>();
    UiScene::ImageBox("inside", masked->transform(), {0, 0}, {10, 10});

    DrawList list = s.Draw();
    // The viewport's push comes before its own image, so that image is clipped as well. The pop
    // follows the content, which leaves after unclipped. The masked object has no image and adds
    // just its push and pop.
    EXPECT_EQ(Sources(list), (std::vector<std::string>{
                                 "Canvas/view", "Canvas/view", "Canvas/view/content", "pop",
                                 "Canvas/after", "Canvas/masked", "Canvas/masked/inside", "pop"}));
    const DrawItem& push = list.items[0];
    EXPECT_EQ(push.kind, DrawItem::Kind::ClipPush);
    // A 400x300 box centred on (360, 640) starts at (360 - 200, 640 - 150).
    EXPECT_EQ(push.rect, (Rect{160, 490, 400, 300}));
}

}  // namespace

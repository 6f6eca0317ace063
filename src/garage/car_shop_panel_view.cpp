// The car shop's layout: the player's diamonds and the car driven at the top, the page bar
// with its arrows, the page's tiles over the page background, the page dots and the draw
// button with its diamond price.
#include <string>

#include "garage/car_shop_panel.h"
#include "garage/garage_views.h"
#include "garage/garage_widgets.h"
#include "platform/core/prefab.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace lumen {

namespace {

using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kCardSize{660, 1160};
constexpr int kMaxDots = 8;

// One tile: the draw's highlight, its background, the car (a silhouette while locked) and
// the selection frame, in that drawing order.
engine::Prefab CarTile() {
    return engine::Prefab("CarItem", [](engine::Transform* parent) {
        engine::SceneObject* tile = engine::CreateUIObject("CarItem", parent);
        tile->rectTransform()->SetSizeDelta({150, 200});
        // The tile's own graphic takes the press; it draws nothing.
        auto* hit = tile->AddComponent<engine::Image>();
        hit->color = engine::Color::clear();
        auto* button = tile->AddComponent<engine::Button>();
        button->targetGraphic = hit;
        engine::Transform* t = tile->transform();
        // The draw's glow is larger than the tile and sits behind it, so the car stays clear.
        Picture(t, "rand", "UI/tile_rand", {kCentre, {0, 0}, {178, 228}})
            ->sceneObject()
            ->SetActive(false);
        Picture(t, "bg", "UI/tile_bg", {kCentre, {0, 0}, {150, 200}});
        Picture(t, "car", "", {kCentre, {0, 0}, {80, 160}});
        Picture(t, "select", "UI/tile_select", {kCentre, {0, 0}, {162, 212}})
            ->sceneObject()
            ->SetActive(false);
        tile->SetActive(false);
        return tile;
    });
}

}  // namespace

CarShopPanel* BuildCarShopPanel(engine::Transform* canvas) {
    Dialog dialog = BuildDialog(canvas, "CarShopPanel", "lan.carShopTitle", "UI/panel", kCardSize);
    auto* panel = dialog.panel->AddComponent<CarShopPanel>();
    engine::Transform* root = dialog.root;
    OnClick(dialog.closeBtn, panel, &CarShopPanel::BtnOnClickClose);
    const float top = kCardSize.y / 2;

    // The player's diamonds.
    engine::Image* pill =
        Picture(root, "diamondPill", "UI/pill", {kCentre, {0, top - 108}, {200, 58}});
    Picture(pill->sceneObject()->transform(), "icon", "UI/icon_diamond",
            {kCentre, {-74, 2}, {56, 56}});
    panel->diamondText = Label(pill->sceneObject()->transform(), "diamondText", "0",
                               {kCentre, {14, 0}, {130, 46}}, 30);

    // The car driven, with the income all owned cars add.
    engine::Image* inset =
        Picture(root, "selectArea", "UI/panel_inset", {kCentre, {0, top - 232}, {580, 160}});
    engine::Transform* it = inset->sceneObject()->transform();
    panel->selectCar = Picture(it, "selectCar", "", {kCentre, {-190, 0}, {64, 128}});
    Label(it, "driving", "lan.selected", {kCentre, {70, 30}, {380, 40}}, 28, true);
    panel->carAddRateText =
        Label(it, "carAddRateText", "", {kCentre, {70, -22}, {380, 40}}, 26, true);
    panel->carAddRateText->color = engine::Color::Hex("#1e9e4e");

    // The page backgrounds behind the page area, one shown at a time.
    engine::SceneObject* pages = Node(root, "pages", {kCentre, {0, -92}, {620, 700}});
    panel->root = pages->transform();
    for (int i = 1; i <= 3; ++i) {
        engine::Image* bg =
            Picture(pages->transform(), std::to_string(i), "UI/carshop_bg" + std::to_string(i),
                    {kCentre, {0, 0}, {620, 700}});
        bg->sceneObject()->SetActive(i == 1);
    }

    // The page bar: its colour comes from the table, the title and the arrows sit on it.
    panel->pageBar = Picture(root, "pageBar", "UI/page_bar", {kCentre, {0, top - 366}, {600, 84}});
    engine::Transform* bar = panel->pageBar->sceneObject()->transform();
    panel->pageNameText = Label(bar, "pageNameText", "", {kCentre, {0, 2}, {400, 50}}, 34);
    engine::Button* left =
        PictureButton(bar, "leftBtn", "UI/icon_back", {kCentre, {-250, 0}, {72, 72}});
    engine::Button* right =
        PictureButton(bar, "rightBtn", "UI/icon_next", {kCentre, {250, 0}, {72, 72}});
    OnClick(left, panel, &CarShopPanel::OnClickLeft);
    OnClick(right, panel, &CarShopPanel::OnClickRight);
    panel->leftBtn = left;
    panel->rightBtn = right;

    // The tiles scroll inside a clipped view.
    engine::SceneObject* view = Node(root, "scroll", {kCentre, {0, -108}, {540, 450}});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::SceneObject* content = engine::CreateUIObject("content", view->transform());
    content->rectTransform()->SetLayout({0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {0, 440});
    scroll->content = content->rectTransform();
    panel->scrollRect = scroll;
    panel->carItem = CarTile();

    engine::SceneObject* dots = Node(root, "pointes", {kCentre, {0, -354}, {300, 30}});
    panel->pointes = dots->transform();
    for (int i = 1; i <= kMaxDots; ++i) {
        engine::SceneObject* dot =
            Node(dots->transform(), std::to_string(i), {kCentre, {0, 0}, {26, 26}});
        Picture(dot->transform(), "bg", "UI/page_dot_bg", {kCentre, {0, 0}, {26, 26}});
        Picture(dot->transform(), "front", "UI/page_dot_front", {kCentre, {0, 0}, {26, 26}});
        dot->SetActive(false);
    }

    // The draw: a locked car of this page for its price in diamonds.
    engine::Button* rand =
        PictureButton(root, "randBtn", "UI/btn_orange", {kCentre, {0, -top + 90}, {320, 104}});
    GreyWhenOff(rand);  // too few diamonds, no locked car left, or a draw under way
    engine::Transform* rt = rand->sceneObject()->transform();
    Label(rt, "label", "lan.drawCar", {kCentre, {0, 18}, {290, 44}}, 32);
    Picture(rt, "icon", "UI/icon_diamond", {kCentre, {-30, -22}, {38, 38}});
    panel->useDiamondText = Label(rt, "useDiamondText", "0", {kCentre, {24, -22}, {100, 36}}, 28);
    OnClick(rand, panel, &CarShopPanel::OnClickRandBtn);
    panel->randBtn = rand;
    return panel;
}

}  // namespace lumen

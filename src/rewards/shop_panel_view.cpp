/*
 * Builds the object tree of the diamond shop and hands its parts to a ShopPanel through the
 * panel's public fields. BuildShopPanel makes the dimmed backdrop, a root of fixed size with the
 * card, four packs in a two by two grid, the diamond pill and the first-purchase pack, and wires
 * the buttons to the panel's handlers. The four packs must be built in row order, because their
 * labels and badges are appended to lists whose positions stand for shop rows.
 */
#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/reward_views.h"
#include "rewards/reward_widgets.h"
#include "rewards/shop_panel.h"

namespace lumen {

using widgets::Picture;
using widgets::WrapLabel;

namespace {

// The card's bottom edge stays put; it grows upwards when the first-purchase pack shows,
// which sits at the bottom under the four packs.
constexpr engine::Vec2 kRoot{626, 880};
constexpr engine::Vec2 kCell{250, 240};
// Cards of 250 by 240 on a step of 266 leave 16 units between columns and 26 between rows.
constexpr float kCellStep = 266;
constexpr float kPacksLift = 6;  // the packs' centre above centerGo's

// The label sits 4 units above the strip's centre and starts empty. Wrapping is off, so a long
// price stays on one line.
engine::Text* PriceStrip(engine::Transform* parent, engine::Vec2 position, engine::Vec2 size,
                         float fontSize = 30) {
    Picture(parent, "priceBg", "UI/btn_orange", {{0.5f, 0.5f}, position, size});
    engine::Text* price = WrapLabel(parent, "price", "",
                                    {{0.5f, 0.5f}, {position.x, position.y + 4}, size}, fontSize);
    price->wrap = false;
    return price;
}

// One pack: a card button named by its number (2 to 5) with the pack picture, its diamonds,
// its price and the discount badge in the top-left corner.
void BuildPack(ShopPanel* panel, engine::Transform* center, int row, engine::Vec2 position) {
    // The name is row + 1 because BtnOnClickBuy reads the pack from it: row 3 gives the button
    // "4", while its picture is UI/shop_pack3. Renaming the object changes what it buys.
    engine::Button* button = widgets::PictureButton(center, std::to_string(row + 1), "UI/shop_card",
                                                    {{0.5f, 0.5f}, position, kCell});
    engine::SceneObject* target = button->sceneObject();
    // The listener keeps Refs and looks the panel up at each click, so a click with no panel
    // behind it does nothing.
    engine::Ref<ShopPanel> shop = panel;
    engine::Ref<engine::SceneObject> self = target;
    button->onClick.AddListener([shop, self] {
        if (ShopPanel* p = shop.get()) p->BtnOnClickBuy(self.get());
    });
    engine::Transform* t = target->transform();
    Picture(t, "pack", "UI/shop_pack" + std::to_string(row), {{0.5f, 0.5f}, {0, 46}, {164, 140}});
    // This list and offNodeList leave out row 0, so row 1 is at index 0 in both. In the finished
    // priceList row 1 is at index 1.
    panel->diamondTextList.push_back(
        WrapLabel(t, "diamond", "", {{0.5f, 0.5f}, {0, -42}, {kCell.x - 16, 34}}, 26, true));
    panel->diamondTextList.back()->wrap = false;
    panel->priceList.push_back(PriceStrip(t, {0, -94}, {190, 60}));

    engine::SceneObject* badge = widgets::Node(t, "badge", {{0, 1}, {58, -22}, {118, 54}});
    auto* tag = badge->AddComponent<engine::Image>();
    tag->sprite = engine::Sprite::Load("UI/tag");
    // The tag is decoration on top of the card button, so it is kept out of hit testing.
    tag->raycastTarget = false;
    WrapLabel(badge->transform(), "off", "", {{0.5f, 0.5f}, {6, 2}, {96, 44}}, 24)->wrap = false;
    badge->SetActive(false);
    panel->offNodeList.push_back(badge->transform());
}

engine::Image* FirstTitle(engine::Transform* parent, std::string name, float fontSize) {
    engine::Image* ribbon =
        Picture(parent, std::move(name), "UI/ribbon_gold", {{0.5f, 0.5f}, {10, 46}, {360, 56}});
    WrapLabel(ribbon->transform(), "Text", "lan.firstPayTitle", {{0.5f, 0.58f}, {0, 0}, {290, 44}},
              fontSize)
        ->wrap = false;
    return ribbon;
}

void BuildFirstPack(ShopPanel* panel, engine::Transform* root) {
    engine::Button* button = widgets::PictureButton(root, "firstBtn", "UI/panel_inset",
                                                    {{0.5f, 0}, {0, 96}, {580, 160}});
    button->target()->color = engine::Color::Hex("#fff0c8");
    button->onClick.AddListener(widgets::Call(panel, &ShopPanel::BtnOnClickFirstBuy));
    engine::Transform* t = button->transform();
    Picture(t, "pack", "UI/shop_pack0", {{0.5f, 0.5f}, {-200, 0}, {160, 136}});
    // The two ribbons share one place and one text key and differ only in name and font size, so
    // they overlap if both are active.
    panel->cnFirstBuyTitle = FirstTitle(t, "cnTitle", 32);
    panel->enFirstBuyTitle = FirstTitle(t, "enTitle", 23);
    panel->firstBuyDesc = WrapLabel(t, "desc", "", {{0.5f, 0.5f}, {-2, -30}, {236, 64}}, 22, true);
    // Inserting at the front puts row 0 first in priceList, whether the other four prices were
    // added before or after it.
    panel->priceList.insert(panel->priceList.begin(), PriceStrip(t, {200, -16}, {166, 62}, 24));
    panel->firstGo = button->sceneObject();
}

}  // namespace

ShopPanel* BuildShopPanel(engine::Transform* canvas) {
    engine::SceneObject* obj = engine::CreateUIObject("ShopPanel", canvas);
    obj->rectTransform()->Stretch();
    obj->AddComponent<engine::Image>()->color = engine::Color::Hex(palette::kDim);
    auto* panel = obj->AddComponent<ShopPanel>();
    engine::Transform* root =
        widgets::Node(obj->transform(), "root", {{0.5f, 0.5f}, {0, 0}, kRoot})->transform();

    engine::SceneObject* bg = engine::CreateUIObject("bg", root);
    // Anchors and pivot are all at the bottom centre, so changing the height moves the top edge
    // alone.
    bg->rectTransform()->SetLayout({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0}, kRoot);
    bg->AddComponent<engine::Image>()->sprite = engine::Sprite::Load("UI/panel");
    panel->bgImage = bg->rectTransform();
    engine::Image* ribbon =
        Picture(bg->transform(), "title", "UI/ribbon", {{0.5f, 1}, {0, 10}, {480, 102}});
    WrapLabel(ribbon->transform(), "Text", "lan.shopTitle", {{0.5f, 0.58f}, {0, 0}, {380, 70}}, 38)
        ->wrap = false;
    engine::Button* close = widgets::CloseButton(bg->transform());
    close->onClick.AddListener(widgets::Call(panel, &ShopPanel::BtnOnClickClose));

    engine::SceneObject* center =
        widgets::Node(root, "center", {{0.5f, 0.5f}, {0, -10}, {2 * kCellStep, 2 * kCellStep}});
    panel->centerGo = center->rectTransform();
    // Half a step is 133, so rows 1 and 2 land at (-133, 139) and (133, 139), rows 3 and 4 at
    // (-133, -127) and (133, -127).
    const float half = kCellStep / 2;
    BuildPack(panel, center->transform(), 1, {-half, kPacksLift + half});
    BuildPack(panel, center->transform(), 2, {half, kPacksLift + half});
    BuildPack(panel, center->transform(), 3, {-half, kPacksLift - half});
    BuildPack(panel, center->transform(), 4, {half, kPacksLift - half});

    // Placed by Show in the band the layout leaves free.
    engine::Image* pill =
        Picture(center->transform(), "diamondPill", "UI/pill", {{0.5f, 0.5f}, {0, 0}, {200, 58}});
    panel->diamondPill = pill->sceneObject()->rectTransform();
    Picture(pill->transform(), "icon", "UI/icon_diamond", {{0.5f, 0.5f}, {-74, 2}, {56, 56}});
    panel->diamondText =
        WrapLabel(pill->transform(), "diamondText", "0", {{0.5f, 0.5f}, {14, 0}, {130, 46}}, 30);
    panel->diamondText->wrap = false;

    // Parented to root and not to center, so moving the four packs leaves this one in place.
    BuildFirstPack(panel, root);

    // Covers the shop while an iOS payment is asked for.
    engine::SceneObject* paying = engine::CreateUIObject("paying", obj->transform());
    // A child of the panel object itself, created last, so it is drawn over both the dimmed
    // backdrop and the card.
    paying->rectTransform()->Stretch();
    paying->AddComponent<engine::Image>()->color = engine::Color::Hex("#0f1428d0");
    WrapLabel(paying->transform(), "Text", "lan.paying", {{0.5f, 0.5f}, {0, 0}, {600, 80}}, 34);
    paying->SetActive(false);
    panel->payingGo = paying;

    // Hidden only now that the tree is complete. The paying cover has its own inactive flag, so
    // activating the panel does not reveal it.
    obj->SetActive(false);
    return panel;
}

}  // namespace lumen

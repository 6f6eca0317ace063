/*
 * Fills the shop from the data manager's rows and turns button presses into store purchases. Row 0
 * is the first-purchase offer and the rows after it are diamond packs. Show sets the layout,
 * prices and labels before starting the opening animation; from then on Update keeps just the
 * diamond count current. The buy handlers start a purchase and return without waiting for its
 * outcome.
 */
#include "rewards/shop_panel.h"

#include <charconv>
#include <string>

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/store/application.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rewards/products.h"
#include "rewards/reward_widgets.h"
#include "rewards/store.h"
#include "toolkit/anim_helper.h"

namespace lumen {

namespace {

const engine::Application* App() {
    DataManager* data = DataManager::Instance();
    return data ? data->context().application : nullptr;
}

bool OnIos() {
    const engine::Application* app = App();
    return app && app->platform == engine::RuntimePlatform::IPhonePlayer;
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

void ShopPanel::Awake() {
    OnMessage("OutFinsh", [this] { OutFinsh(); });
}

void ShopPanel::Update() {
    const DataManager* data = DataManager::Instance();
    if (!data) return;
    std::string diamonds = std::to_string(data->userData.diamond);
    // This runs every frame, so the label is written only when the amount differs from what it
    // shows.
    if (engine::Text* text = diamondText.get(); text && text->text != diamonds)
        text->text = std::move(diamonds);
}

void ShopPanel::Show() {
    sceneObject()->SetActive(true);
    DataManager* data = DataManager::Instance();
    if (!data) return;
    const std::vector<Shop>& shops = data->shops;
    // Gives null past the end of the table, so a short table leaves blanks instead of reading out
    // of range. It does not check for negative numbers; callers pass 0 or more.
    auto row = [&](int n) -> const Shop* {
        return n < static_cast<int>(shops.size()) ? &shops[static_cast<size_t>(n)] : nullptr;
    };

    // The card's height and the positions inside it depend on whether the first-purchase offer is
    // shown, so these settings change together: with the offer the card is 880 high and the
    // diamond pill sits at y = 329, without it 700 and -305.
    const bool first = data->baseConfig.hasPayFirst == 1;
    if (firstGo) firstGo->SetActive(first);
    if (bgImage) bgImage->SetSizeDelta({626, first ? 880.0f : 700.0f});
    if (centerGo) centerGo->SetLocalPosition({0, first ? -10.0f : -70.0f, 0});
    if (diamondPill) diamondPill->SetLocalPosition({0, first ? 329.0f : -305.0f, 0});
    // Sets the diamond count at once, so the panel does not open with an old amount.
    Update();

    const bool editor = rewards::InWindowsEditor();
    // Label n belongs to shop row n. The store's localized price wins; in the Windows editor, or
    // when the store gives none, the table's price is used, and with no such row the label is
    // empty.
    for (int n = 0; n < static_cast<int>(priceList.size()); ++n) {
        const Shop* shop = row(n);
        const ProductDescription* product = Products::ForShopRow(n);
        std::optional<std::string> price;
        if (!editor && product) price = Store::GetLocalizedProductPrice(*product);
        SetText(priceList[static_cast<size_t>(n)], price ? *price : (shop ? shop->price : ""));
    }

    // Packs start at row 1 but their label and badge lists start at 0, so row 1 fills element 0.
    // Either list may be shorter than the number of packs.
    for (int n = 1; n <= kPackCount; ++n) {
        const Shop* shop = row(n);
        const size_t i = static_cast<size_t>(n - 1);
        if (i < diamondTextList.size())
            SetText(diamondTextList[i],
                    LanFormat("lan.shopDiamondCount", shop ? shop->diamond : 0));
        if (i >= offNodeList.size() || !offNodeList[i]) continue;
        engine::Transform* badge = offNodeList[i].get();
        const bool hasOff = shop && !shop->off.empty();
        badge->sceneObject()->SetActive(hasOff);
        if (!hasOff) continue;
        if (engine::Transform* off = badge->Find("off")) {
            if (auto* text = off->sceneObject()->GetComponent<engine::Text>())
                text->text = shop->off;
        }
    }

    if (const Shop* shop = row(0))
        SetText(firstBuyDesc, LanFormat("lan.firstPayDiamond", shop->diamond));
    // Must stay after the price loop, which would otherwise overwrite the "already bought" text
    // with a price.
    if (data->userData.hasBuyFirst && !priceList.empty())
        SetText(priceList[0], LanText("lan.hasfirstPay"));

    const engine::Application* app = App();
    // With no application the language counts as not Chinese, so the English title shows.
    const bool chinese = app && engine::IsChinese(app->systemLanguage);
    if (cnFirstBuyTitle) cnFirstBuyTitle->sceneObject()->SetActive(chinese);
    if (enFirstBuyTitle) enFirstBuyTitle->sceneObject()->SetActive(!chinese);

    AnimHelper::PanelInAnim(0.3f, sceneObject());
}

void ShopPanel::BtnOnClickClose() {
    PlayButtonClick();
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
}

void ShopPanel::BtnOnClickFirstBuy() {
    DataManager* data = DataManager::Instance();
    // Show changes the price text after the purchase but leaves the button in place, so a repeat
    // press has to be stopped here.
    if (!data || data->userData.hasBuyFirst) return;
    ShowPaying();
    Store::Buy(Products::FIRST_PAY);
}

// The pressed object's name carries the pack number, counted from 1 with the first-purchase offer
// as number 1. "3" therefore buys shop row 2, while "1" is refused because that offer has its own
// handler. The whole name must be a number that fits an int: "3a" or an empty name does nothing.
void ShopPanel::BtnOnClickBuy(engine::SceneObject* target) {
    if (!target) return;
    int number = 0;
    const std::string& name = target->name;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size()) return;
    const ProductDescription* pack = number >= 2 ? Products::ForShopRow(number - 1) : nullptr;
    if (!pack) return;
    ShowPaying();
    Store::Buy(*pack);
}

void ShopPanel::ShowPaying() {
    // Only the iOS store leaves the game without a sheet of its own while it asks.
    if (OnIos() && payingGo) payingGo->SetActive(true);
}

void ShopPanel::OutFinsh() {
    sceneObject()->SetActive(false);
}

}  // namespace lumen

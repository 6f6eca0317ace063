/*
 * Asks the player to confirm a purchase and passes the answer back to the store. The store hands a
 * confirmation to Present, which fills in the texts and shows the sheet; a button press, or the
 * component being disabled, then answers it. confirmation_ holds the one open question and is
 * empty while the sheet is hidden, so a late press does nothing. BuildDesktopPurchaseOverlay
 * attaches to the store last, when the labels Present fills are in place.
 */
#include "services/desktop_purchase_overlay.h"

#include <string>

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/overlay_widgets.h"

namespace lumen {

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// Fills the first {0}; a text without it is returned as it is.
std::string WithValue(std::string text, const std::string& value) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Searches the shop rows in order and returns the first match, or null when there is no data
// manager or no such row. The pointer leads into the manager's own list, so use it at once and do
// not keep it.
const Shop* ShopRowOf(const std::string& productId) {
    DataManager* data = DataManager::Instance();
    if (!data) return nullptr;
    for (const Shop& row : data->shops)
        if (row.id == productId) return &row;
    return nullptr;
}

}  // namespace

void DesktopPurchaseOverlay::Present(engine::PurchaseConfirmation confirmation) {
    // One sheet serves every purchase: a new request cancels the one still open, so that one gets
    // its answer too.
    if (confirmation_ && confirmation_->live()) confirmation_->Cancel();
    const engine::Product& product = confirmation.product();
    const Shop* row = ShopRowOf(product.id);
    if (title_) title_->text = LanOr("lan.buyConfirmTitle", "Confirm purchase");
    if (pack_) {
        // A row with 500 diamonds reads "500 diamonds" in the fallback text; a product without a
        // row shows its bare id.
        pack_->text = row ? WithValue(LanOr("lan.shopDiamondCount", "{0} diamonds"),
                                      std::to_string(row->diamond))
                          : product.id;
    }
    if (price_) {
        std::string price = product.localizedPriceString;
        // The store's localized price wins; the shop row's price stands in when that is empty, and
        // with neither the label stays blank.
        if (price.empty() && row) price = row->price;
        price_->text = price;
    }
    if (note_) note_->text = LanOr("lan.testPurchase", "Desktop store: nothing is charged");
    if (buyLabel_) buyLabel_->text = LanOr("lan.buy", "Buy");
    if (cancelLabel_) cancelLabel_->text = LanOr("lan.cancel", "Cancel");
    confirmation_ = confirmation;
    if (root_) root_->SetActive(true);
}

void DesktopPurchaseOverlay::OnClickBuy() {
    if (!confirmation_) return;
    // Copied because Hide empties confirmation_. Hiding comes before the answer so that, should
    // Buy lead straight to another request, the sheet shown for it is not closed again.
    auto confirmation = *confirmation_;
    Hide();
    confirmation.Buy();
}

void DesktopPurchaseOverlay::OnClickCancel() {
    if (!confirmation_) return;
    // The same order as in OnClickBuy: copy, hide, then answer.
    auto confirmation = *confirmation_;
    Hide();
    confirmation.Cancel();
}

// Closes the sheet without answering, so callers take their copy of the confirmation first.
void DesktopPurchaseOverlay::Hide() {
    confirmation_.reset();
    if (root_) root_->SetActive(false);
}

void DesktopPurchaseOverlay::OnDisable() {
    // A sheet that goes away unanswered cancels, so the store is never left waiting.
    if (confirmation_ && confirmation_->live()) confirmation_->Cancel();
    confirmation_.reset();
}

DesktopPurchaseOverlay* BuildDesktopPurchaseOverlay(engine::DesktopPurchaseService& store) {
    using overlay::AddImage;
    using overlay::AddText;

    // Sorting order 1001 puts the sheet one above the ad overlay's 1000.
    engine::SceneObject* canvas =
        overlay::MakeCanvas("PurchaseOverlay", DesktopPurchaseOverlay::kSortingOrder);
    auto* self = canvas->AddComponent<DesktopPurchaseOverlay>();
    engine::Ref<DesktopPurchaseOverlay> ref = self;

    engine::SceneObject* root = engine::CreateUIObject("root", canvas->transform());
    root->rectTransform()->Stretch();
    AddImage(root, "", engine::Color{0.02f, 0.03f, 0.08f, 0.7f});
    self->root_ = root;

    engine::SceneObject* card =
        widgets::Node(root->transform(), "card", {kCentre, {0, 0}, {620, 520}});
    AddImage(card, "UI/panel_small");
    engine::SceneObject* ribbon =
        widgets::Node(card->transform(), "ribbon", {{0.5f, 1}, {0, -20}, {520, 110}});
    widgets::AddPicture(ribbon, "UI/ribbon");
    self->title_ =
        AddText(widgets::Node(ribbon->transform(), "Text", {kCentre, {0, 6}, {460, 80}}), "", 38);

    engine::SceneObject* icon =
        widgets::Node(card->transform(), "icon", {kCentre, {0, 90}, {110, 110}});
    widgets::AddPicture(icon, "UI/icon_diamond");
    // Dark ink on the white card.
    const engine::Color ink = engine::Color::Hex("#2b3a67");
    self->pack_ = AddText(widgets::Node(card->transform(), "pack", {kCentre, {0, 0}, {540, 60}}),
                          "", 40, ink);
    self->pack_->outline = engine::Color::clear();
    self->price_ =
        AddText(widgets::Node(card->transform(), "price", {kCentre, {0, -60}, {540, 56}}), "", 36,
                engine::Color::Hex("#ff9f1a"));
    self->note_ = AddText(widgets::Node(card->transform(), "note", {kCentre, {0, -110}, {540, 40}}),
                          "", 22, engine::Color{ink.r, ink.g, ink.b, 0.7f});
    self->note_->outline = engine::Color::clear();
    self->note_->bold = false;

    // The button centres lie 290 units apart and each button is 250 wide, which leaves a gap of 40
    // between them and 40 to each edge of the 620 wide card.
    engine::Button* cancel = overlay::MakeButton("cancelBtn", card->transform(), {-145, -190},
                                                 {250, 96}, "UI/btn_grey", "Cancel", [ref] {
                                                     if (ref) ref->OnClickCancel();
                                                 });
    engine::Button* buy = overlay::MakeButton("buyBtn", card->transform(), {145, -190}, {250, 96},
                                              "UI/btn_green", "Buy", [ref] {
                                                  if (ref) ref->OnClickBuy();
                                              });
    // Relies on MakeButton naming its label object "Text"; renaming it there breaks this lookup
    // and the next one.
    self->cancelLabel_ = cancel->sceneObject()
                             ->transform()
                             ->Find("Text")
                             ->sceneObject()
                             ->GetComponent<engine::Text>();
    self->buyLabel_ =
        buy->sceneObject()->transform()->Find("Text")->sceneObject()->GetComponent<engine::Text>();

    root->SetActive(false);
    self->presenter_ = store.AttachPresenter([ref](engine::PurchaseConfirmation confirmation) {
        if (ref) {
            ref->Present(confirmation);
        } else {
            // With the sheet gone nobody can answer, so the request is cancelled at once.
            confirmation.Cancel();
        }
    });
    return self;
}

}  // namespace lumen

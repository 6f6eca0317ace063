// The fuel station's layout: the fuel to get and the diamonds it costs, a minus and a plus
// to choose the amount, and the exchange button.
#include "garage/garage_views.h"
#include "garage/garage_widgets.h"
#include "garage/gas_exchange_panel.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumen {

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kCardSize{620, 580};

}  // namespace

GasExchangePanel* BuildGasExchangePanel(engine::Transform* canvas) {
    Dialog dialog = BuildDialog(canvas, "GasExchangePanel", "lan.gasTitle", "UI/panel", kCardSize);
    auto* panel = dialog.panel->AddComponent<GasExchangePanel>();
    engine::Transform* root = dialog.root;
    OnClick(dialog.closeBtn, panel, &GasExchangePanel::BtnOnClickClose);

    Label(root, "desc", "lan.gasDesc", {kCentre, {0, 170}, {560, 44}}, 28, true);

    // The fuel to get, between minus and plus.
    engine::Image* inset =
        Picture(root, "amount", "UI/panel_inset", {kCentre, {0, 50}, {520, 160}});
    engine::Transform* it = inset->sceneObject()->transform();
    Picture(it, "fuel", "UI/icon_fuel", {kCentre, {-50, 0}, {88, 88}});
    panel->gasText = Label(it, "gasText", "0", {kCentre, {40, 0}, {120, 64}}, 48);
    engine::Button* minus = StyledButton(it, "minusBtn", {kCentre, {-200, 0}, {88, 94}},
                                         FaceStyle("UI/btn_red_round", 64), "\u2212");
    engine::Button* plus =
        PictureButton(it, "addBtn", "UI/btn_green_round", {kCentre, {200, 0}, {88, 94}});
    Picture(plus->sceneObject()->transform(), "icon", "UI/icon_plus", {kCentre, {0, 4}, {48, 48}});
    OnClick(minus, panel, &GasExchangePanel::BtnOnClickMinus);
    OnClick(plus, panel, &GasExchangePanel::BtnOnClickAdd);

    // The price, on a dark tag so the red of "too few diamonds" reads.
    engine::Image* price = Picture(root, "price", "UI/pill", {kCentre, {0, -70}, {220, 64}});
    engine::Transform* pt = price->sceneObject()->transform();
    Picture(pt, "icon", "UI/icon_diamond", {kCentre, {-56, 2}, {48, 48}});
    panel->diamondText = Label(pt, "diamondText", "0", {kCentre, {24, 0}, {110, 50}}, 36);

    engine::Button* exchange = StyledButton(root, "BtnExchange", {kCentre, {0, -180}, {320, 104}},
                                            FaceStyle("UI/btn_green", 40), "lan.exchange");
    OnClick(exchange, panel, &GasExchangePanel::BtnOnClickExchange);
    panel->BtnExchange = exchange;
    return panel;
}

}  // namespace lumen

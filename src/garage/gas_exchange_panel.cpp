/*
 * Sells fuel for diamonds in whole steps. Plus and minus move a running price, fuel amount and
 * step count together, and Refresh redraws the texts and the button from them, so a change to the
 * three has to be followed by Refresh. The exchange moves the amounts into the shared user data,
 * reports both sides, saves and hides the panel.
 */
#include "garage/gas_exchange_panel.h"

#include <string>

#include "data/data_manager.h"
#include "garage/garage_widgets.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "toolkit/anim_helper.h"

namespace lumen {

void GasExchangePanel::Show() {
    sceneObject()->SetActive(true);
    ResetToOneStep();
    Refresh();
    AnimHelper::PanelInAnim(0.3f, sceneObject());
}

void GasExchangePanel::ResetToOneStep() {
    const Base& base = DataManager::Instance()->baseConfig;
    diamond = base.diamond2Gas;
    gas = base.gas2Diamond;
    exchangeCount = 1;
}

void GasExchangePanel::Refresh() {
    if (engine::Text* text = gasText.get()) text->text = std::to_string(gas);
    // Plus has no upper limit: a choice beyond the player's diamonds is shown in red with the
    // button off. Having exactly the price is enough.
    const bool affordable = DataManager::Instance()->userData.diamond >= diamond;
    if (engine::Text* text = diamondText.get()) {
        text->text = std::to_string(diamond);
        text->color = affordable ? engine::Color::white() : engine::Color::Hex("#ff3b30");
    }
    if (engine::Button* button = BtnExchange.get()) button->interactable = affordable;
}

void GasExchangePanel::BtnOnClickAdd() {
    const Base& base = DataManager::Instance()->baseConfig;
    diamond += base.diamond2Gas;
    gas += base.gas2Diamond;
    ++exchangeCount;
    Refresh();
}

void GasExchangePanel::BtnOnClickMinus() {
    const Base& base = DataManager::Instance()->baseConfig;
    diamond -= base.diamond2Gas;
    gas -= base.gas2Diamond;
    --exchangeCount;
    // At a step price of 10, minus on a single step brings the price to 0, so the choice springs
    // back to 10 diamonds and one step.
    if (diamond <= 0) ResetToOneStep();
    Refresh();
}

void GasExchangePanel::BtnOnClickClose() {
    PlayButtonClick();
    sceneObject()->SetActive(false);
}

void GasExchangePanel::BtnOnClickExchange() {
    PlayButtonClick();
    DataManager* data = DataManager::Instance();
    UserData& u = data->userData;
    // The button is off while the diamonds fall short; a press that reaches here anyway
    // must not leave the player in debt.
    if (u.diamond < diamond) return;
    u.diamond -= diamond;
    u.gas += gas;
    u.totalUseDiamond += diamond;
    Analytics::SendResourceEvent(ResourceFlow::Sink, analytics_ids::Diamond,
                                 static_cast<float>(diamond), analytics_ids::ItemExchangeGas,
                                 analytics_ids::ItemExchangeGas);
    Analytics::SendResourceEvent(ResourceFlow::Source, analytics_ids::Gas, static_cast<float>(gas),
                                 analytics_ids::ItemExchangeGas, analytics_ids::ItemExchangeGas);
    // A full tank has no refill to time, so both fields are cleared. The fuel itself is not
    // capped: 8 plus a bought 5 stays 13 with a gasMax of 10.
    if (u.gas >= data->baseConfig.gasMax) {
        u.gasAddTime = 0;
        u.gasEndTime = 0;
    }
    data->Save(false);
    Analytics::SendDesignEvent(analytics_ids::ExChange(exchangeCount));
    sceneObject()->SetActive(false);
}

}  // namespace lumen

#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lumen {

// Turns diamonds into fuel in steps the player picks with plus and minus: each step costs
// Base.diamond2Gas diamonds and gives Base.gas2Diamond fuel. Registered as
// UIManager::Instance()->gasExchangePanel.
class GasExchangePanel : public engine::Script {
  public:
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Text> gasText;
    engine::Ref<engine::Button> BtnExchange;
    int diamond = 0;        // diamonds the chosen amount costs
    int gas = 0;            // fuel the chosen amount gives
    int exchangeCount = 1;  // steps chosen, 1 or more

    void Show();
    void BtnOnClickAdd();
    void BtnOnClickMinus();
    void BtnOnClickClose();
    void BtnOnClickExchange();

  private:
    void Refresh();
    void ResetToOneStep();
};

}  // namespace lumen

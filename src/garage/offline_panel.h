#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/crypto/big_integer.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lumen {

// Pays the gold the garage earned while the player was away: plainly, twice for a rewarded
// video, or twice for Base.offlineCost diamonds. Registered as
// UIManager::Instance()->offlinePanel.
class OfflinePanel : public engine::Script {
  public:
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> diamondText;  // the diamond price of the doubled pay
    engine::Ref<engine::Button> rewardAdBtn;
    engine::Ref<engine::Button> diamondBtn;
    engine::BigInteger offlineGold;  // the amount on offer

    // Offers `offline` gold. While the offer is already open (a return from a pause) the new
    // amount is added to it: the first one was never paid.
    void Show(const engine::BigInteger& offline);
    void BtnOnClickClose();
    void BtnOnClickVideoReward();
    void BtnOnClickDiamond();
    void OutFinsh();
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow() {}

    // The offer is on screen and not paid yet.
    bool offerOpen() const { return open_; }

  protected:
    void Awake() override;
    void Update() override;
    // Hears the quit before the data service saves.
    int ExecutionOrder() const override { return -10; }
    void OnApplicationQuit() override;

  private:
    // Starts the fly-in of `amount` gold from the amount to the garage's gold counter.
    void PayOut(const engine::BigInteger& amount);
    void RefreshTexts();

    bool open_ = false;
};

}  // namespace lumen

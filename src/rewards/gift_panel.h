#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/signal.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lumen {

// Free diamond gifts, one per watched video, a few each day. Opened from the garage's gift
// button; reached as UIManager::Instance()->giftPanel.
class GiftPanel : public engine::Script {
  public:
    engine::Ref<engine::Text> dayCountText;  // how many gifts are left
    engine::Ref<engine::Button> rewardAdBtn;
    engine::Ref<engine::Text> amountText;  // the diamonds one gift gives

    void Show();
    void BtnOnClickClose();
    void BtnOnClickVideoReward();
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow() {}
    void OutFinsh();

    // The gifts come back each day: the first start on a later day than the last renewal
    // refills giftCount to Base.giftDayCount and saves. Runs once the tables are loaded (at
    // once when they are already).
    void ListenToData();
    void RenewGifts();

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Subscription dataLoaded_;
};

}  // namespace lumen

#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/crypto/big_integer.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace lumen {

// The same reward once more for a video, offered after a plain claim (offline gold, the
// day's sign-in diamonds). Reached as UIManager::Instance()->oneMorePanel.
class OneMorePanel : public engine::Script {
  public:
    static constexpr int kGold = 1;
    static constexpr int kDiamonds = 2;

    engine::Ref<engine::Text> rewardText;  // "+" and the amount
    engine::Ref<engine::Button> rewardAdBtn;
    engine::Ref<engine::SceneObject> goldIcon;
    engine::Ref<engine::SceneObject> diamondIcon;
    int openType = kGold;
    engine::BigInteger gold = 0;  // the amount of a gold offer
    int diamond = 0;              // the amount of a diamond offer

    // Opens the offer: kind 1 offers `gold` (diamond ignored), kind 2 `diamond` (gold ignored).
    void Show(const engine::BigInteger& gold, int diamond, int type);
    void BtnOnClickClose();
    void BtnOnClickVideoReward();
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow() {}
    void OutFinsh();

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace lumen

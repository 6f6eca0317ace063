#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"
#include "platform/crypto/big_integer.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace lumen {

class FlyGift;
class GetCoinPanel;

// The garage: the screen between runs. Shows the gold, diamond and fuel counters, the income
// ring that pays every ten seconds, the level bar, the three upgrades and the boost timer;
// its buttons open the other panels and the start button hands over to the run. Registered
// as UIManager::Instance()->mainPanel.
//
// The income tick runs from the data service's per-frame signal, so gold keeps coming while
// the garage is hidden during a run.
class MainPanel : public engine::Script {
  public:
    // Every field is set by the layout (main_panel_view.cpp).
    std::vector<engine::Ref<engine::RectTransform>> topTransList;  // moved down on a notch
    engine::Ref<engine::Transform> topTrans;
    engine::Ref<engine::Transform> bottomTrans;
    engine::Ref<engine::SceneObject> flyGasAnim;  // its Animation has the clip "FlyGas"
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Text> gasText;
    engine::Ref<engine::Text> goldRateText;
    engine::Ref<engine::Text> gasTimeText;
    engine::Ref<engine::SceneObject> goldIcon;
    engine::Ref<engine::SceneObject> diamondIcon;
    // Upgrade buttons; each has the child texts "lv" and "cost".
    engine::Ref<engine::Button> rateBtn;
    engine::Ref<engine::Button> hangUpBtn;
    engine::Ref<engine::Button> capacityBtn;
    engine::Ref<engine::Button> startBtn;
    engine::Ref<engine::SceneObject> giftBtn;  // child "point": the notice dot
    engine::Ref<engine::SceneObject> signBtn;  // child "point": today's reward waits
    engine::Ref<engine::SceneObject> speedGo;
    engine::Ref<engine::Text> speedTimeText;
    engine::Ref<engine::SceneObject> buffGo;  // kept hidden
    engine::Ref<engine::Text> buffText;
    engine::Ref<engine::SceneObject> goldProgress;  // children "progress" (ring), "addRate"
    engine::Ref<FlyGift> flyGift;
    bool showFlyGift = false;  // a flying gift or its offer is on screen
    float flyTime = 0;         // real seconds toward the next flying gift
    int lastRateLv = 0;
    int lastCapacityLv = 0;
    int lastHangUpLv = 0;
    float addCoinTime = 0;  // real seconds toward the next income tick
    bool hasClickStart = false;
    engine::Ref<engine::Image> progressBG;
    engine::Ref<engine::Transform> progressRoot;  // slots "1" to "5", each with "progress"
    engine::Ref<engine::Text> curLv;
    engine::Ref<engine::Text> nextLv;
    engine::Ref<engine::Text> useGasText;  // the fuel a run costs, on the start button

    static constexpr float kIncomeTickSeconds = 10;
    static constexpr float kNotchDrop = 120;

    // The income tick; every frame from the data service, shown or not.
    void GenGoldUpdate();
    // The return from a run (UIManager::BackHome has shown the panel already).
    void BackMainUI();
    // World positions of the gold and diamond counter icons and of the panel itself.
    engine::Vec3 GetGoldVector3() const;
    engine::Vec3 GetDiamondVector() const;
    engine::Vec3 GetCenter() const;
    // Makes the gold and diamond counters the targets of `flyIn`, and the panel its home.
    void AimFlyIns(GetCoinPanel& flyIn) const;
    // The garage tutorial check.
    void ShowGuide();
    // The flying-gift timer; part of the per-frame refresh.
    void DealFlyGift();
    // Offline earnings, when due.
    void DealOfflineTime();
    // Lays the level bar out for the current level.
    void InitProgress();

    // Button handlers.
    void BtnOnClickCarShop();
    void BtnOnClickSpeedX2();
    void BtnOnClickGasAdd();
    void BtnOnClickSign();
    void BtnOnClickSetting();
    void BtnOnClickShop();
    void BtnOnClickGift();
    void OnClickRescueRate();
    void OnClickCapacity();
    void OnClickHangUp();
    void OnClickTapToStart();

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

  private:
    enum class Upgrade { Rate = 0, Capacity = 1, HangUp = 2 };

    void OnDataLoadFish();
    // Subscribes to the data service once it can be found.
    void ListenToData();
    void RefreshBottom();
    void RefreshUpgrade(Upgrade upgrade, engine::Button* button);
    void RefreshCounters();
    void RefreshBoost();
    void RefreshBuff();
    void RefreshGasTime();
    void RefreshGiftPoint();
    void RefreshSignPoint();
    // Gives the music back once the garage is the screen again after a start muted it.
    void ResumeMusicWhenBack();
    void BuyUpgrade(Upgrade upgrade);
    engine::Routine StartRoutine();

    engine::Subscription dataLoaded_;
    engine::Subscription incomeTick_;
    bool musicMutedByStart_ = false;
};

}  // namespace lumen

#pragma once

#include <functional>

#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "toolkit/scene_singleton.h"

namespace lumen {

class MainPanel;
class CarShopPanel;
class NewCarPanel;
class SpeedX2Panel;
class OfflinePanel;
class GasExchangePanel;
class SignPanel;
class SettingPanel;
class RandPanel;
class ShopPanel;
class LikePanel;
class FlyGiftPanel;
class OneMorePanel;
class GiftPanel;
class GamePanel;
class ContinuePanel;
class EndRacePanel;
class MainTutorial;
class PauseMenu;
class Tutorial;
class GetCoinPanel;
class TopTips;

// Holds every panel of the main canvas; the game reaches a panel as
// UIManager::Instance()->mainPanel. The scene sets the references when it builds the canvas.
class UIManager : public SceneSingleton<UIManager> {
  public:
    engine::Ref<MainPanel> mainPanel;
    engine::Ref<CarShopPanel> carShopPanel;
    engine::Ref<NewCarPanel> newCarPanel;
    engine::Ref<SpeedX2Panel> speedX2Panel;
    engine::Ref<OfflinePanel> offlinePanel;
    engine::Ref<GasExchangePanel> gasExchangePanel;
    engine::Ref<SignPanel> signPanel;
    engine::Ref<SettingPanel> settingPanel;
    engine::Ref<RandPanel> randPanel;
    engine::Ref<ShopPanel> shopPanel;
    engine::Ref<LikePanel> likePanel;
    engine::Ref<FlyGiftPanel> flyGiftPanel;
    engine::Ref<OneMorePanel> oneMorePanel;
    engine::Ref<GiftPanel> giftPanel;
    engine::Ref<GamePanel> gamePanel;
    engine::Ref<ContinuePanel> continuePanel;
    engine::Ref<EndRacePanel> endRacePanel;
    engine::Ref<MainTutorial> mainTutorial;
    engine::Ref<Tutorial> tutorial;
    engine::Ref<PauseMenu> pauseMenu;
    engine::Ref<GetCoinPanel> getCoinPanel;
    engine::Ref<TopTips> topTips;
    engine::Ref<engine::SceneObject> splashGo;  // carries the Splash component

    // The return from a finished run to the garage (shows the main panel, hides the HUD and
    // tears the run down), set by the game when it builds the scene: it reaches the garage
    // and the run, which build on the toolkit.
    std::function<void(bool success)> backHome;

    // Returns to the garage through backHome. Called by the result panels after their reward
    // was handled (true from the completed-run panel).
    void BackHome(bool success);

  protected:
    void Init() override;
    // Registration happens through Instance(); the creation step does nothing.
    void Awake() override {}
};

}  // namespace lumen

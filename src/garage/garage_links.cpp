/*
 * Forwards the garage's requests to the reward panels, the tutorial and the run, looking up the
 * target through its manager at the moment of the call. A target that is not registered turns the
 * request into no action, so callers need no check of their own.
 */
#include "garage/garage_links.h"

#include "data/data_manager.h"
#include "garage/main_panel.h"
#include "platform/core/scene_object.h"
#include "rewards/fly_gift.h"
#include "rewards/gift_panel.h"
#include "rewards/one_more_panel.h"
#include "rewards/setting_panel.h"
#include "rewards/shop_panel.h"
#include "rewards/sign_panel.h"
#include "run/game_panel.h"
#include "run/scene_man.h"
#include "toolkit/main_tutorial.h"
#include "toolkit/ui_manager.h"

namespace lumen::garage_links {

namespace {

// Dereferences the instance unchecked, so UIManager must exist before any function here that uses
// it is called.
UIManager& Ui() {
    return *UIManager::Instance();
}

}  // namespace

void ShowSignPanel() {
    if (SignPanel* panel = Ui().signPanel.get()) panel->Show();
}

void ShowSettingPanel() {
    if (SettingPanel* panel = Ui().settingPanel.get()) panel->Show();
}

void ShowShopPanel() {
    if (ShopPanel* panel = Ui().shopPanel.get()) panel->Show();
}

void ShowGiftPanel() {
    if (GiftPanel* panel = Ui().giftPanel.get()) panel->Show();
}

void ShowOneMoreGold(const engine::BigInteger& gold) {
    if (OneMorePanel* panel = Ui().oneMorePanel.get()) panel->Show(gold, 0, 1);
}

// False both when no tutorial is registered and when its object is inactive.
bool TutorialShown() {
    MainTutorial* tutorial = Ui().mainTutorial.get();
    return tutorial && tutorial->sceneObject()->activeSelf();
}

void ShowGuideStep(int guideStep) {
    MainTutorial* tutorial = Ui().mainTutorial.get();
    if (!tutorial) return;
    // Steps count from 0 while the tutorial's methods count from 1, so step 0 runs ShowGuideStep1;
    // a value outside 0 to 2 does nothing.
    switch (guideStep) {
        case 0:
            tutorial->ShowGuideStep1();
            break;
        case 1:
            tutorial->ShowGuideStep2();
            break;
        case 2:
            tutorial->ShowGuideStep3();
            break;
        default:
            break;
    }
}

void LaunchFlyGift(MainPanel& panel) {
    if (FlyGift* gift = panel.flyGift.get()) {
        gift->Show();
    } else {
        panel.showFlyGift = false;  // no gift to fly: the timer starts over
    }
}

bool HasGotFlyGift() {
    DataManager* data = DataManager::Instance();
    return data && data->hasGetFlyGift;
}

// The two halves are independent: a missing HUD does not stop the run from starting. When both
// exist, the HUD receives the level and segment count before StartGame is called.
void StartRun(int levelId, int segments) {
    if (GamePanel* hud = Ui().gamePanel.get()) hud->Init(levelId, segments);
    if (SceneMan* sceneMan = SceneMan::Instance()) sceneMan->StartGame(1, false);
}

}  // namespace lumen::garage_links

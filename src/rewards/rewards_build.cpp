/*
 * Creates the reward panels and the lucky wheel under the given canvas, publishes them through
 * UIManager, and starts the store. Building and publishing are separate steps, so the panels exist
 * even when there is no UIManager to register them in.
 */
#include "rewards/rewards_build.h"

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/store/application.h"
#include "rewards/fly_gift_panel.h"
#include "rewards/gift_panel.h"
#include "rewards/like_panel.h"
#include "rewards/one_more_panel.h"
#include "rewards/rand_panel.h"
#include "rewards/rand_panel_view.h"
#include "rewards/reward_views.h"
#include "rewards/setting_panel.h"
#include "rewards/shop_panel.h"
#include "rewards/sign_panel.h"
#include "rewards/store.h"
#include "toolkit/ui_manager.h"

namespace lumen {

void BuildRewardPanels(engine::Transform* canvas) {
    // Each builder appends its panel as the canvas's last child, so the order of these calls
    // decides which panel covers which when two are open.
    SignPanel* sign = BuildSignPanel(canvas);
    SettingPanel* setting = BuildSettingPanel(canvas);
    ShopPanel* shop = BuildShopPanel(canvas);
    LikePanel* like = BuildLikePanel(canvas);
    FlyGiftPanel* flyGift = BuildFlyGiftPanel(canvas);
    GiftPanel* gift = BuildGiftPanel(canvas);
    OneMorePanel* oneMore = BuildOneMorePanel(canvas);

    // Not a panel: it lives beside the canvas.
    engine::SceneObject* watcher = engine::CreateObject("LikePrompt");
    // The watcher gets the panel pointer directly, so it has to be created after the like panel.
    watcher->AddComponent<LikePrompt>()->likePanel = like;

    // This comes before the early return below, so the gift panel listens even without a
    // UIManager.
    gift->ListenToData();

    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->signPanel = sign;
    ui->settingPanel = setting;
    ui->shopPanel = shop;
    ui->likePanel = like;
    ui->flyGiftPanel = flyGift;
    ui->oneMorePanel = oneMore;
    ui->giftPanel = gift;
}

RandPanel* BuildLuckyWheel(engine::Transform* canvas, const engine::Application* application) {
    RandPanel* wheel = BuildRandPanel(canvas);
    // Both the editor flag and the Windows editor platform are required; a null application gives
    // false.
    wheel->grantsInEditor = application && application->isEditor &&
                            application->platform == engine::RuntimePlatform::WindowsEditor;
    if (UIManager* ui = UIManager::Instance()) ui->randPanel = wheel;
    return wheel;
}

void StartStore(engine::PurchaseService& purchases, const engine::Application* application) {
    Store::Setup(purchases, application);
}

}  // namespace lumen

/*
 * Runs the daily gift dialog. ListenToData refills the gift count through RenewGifts once the
 * tables are there, and Show writes the count and the prize into the texts. A video watched to the
 * end flies the diamonds in, takes one gift off the count, saves and closes the panel. Closing
 * runs in two steps: the out animation is given the message name OutFinsh, and the handler
 * registered in Awake then hides the object.
 */
#include "rewards/gift_panel.h"

#include <string>

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "rewards/get_coin_panel.h"
#include "rewards/reward_video.h"
#include "rewards/reward_widgets.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "toolkit/anim_helper.h"
#include "toolkit/helper_format.h"

namespace lumen {

namespace ids = analytics_ids;

void GiftPanel::Awake() {
    OnMessage("OutFinsh", [this] { OutFinsh(); });
}

void GiftPanel::ListenToData() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    if (data->init) {
        RenewGifts();
        return;
    }
    dataLoaded_ = data->EventDataLoadFish.Subscribe([this] { RenewGifts(); });
}

void GiftPanel::RenewGifts() {
    DataManager* data = DataManager::Instance();
    if (!data || !data->init) return;
    UserData& u = data->userData;
    const int today = Helper::CurrentTimeSpan().DayNumber();
    // Compares day numbers, not hours passed. With giftDay 100 and today 103 the count is set to
    // giftDayCount once, and gifts left over are not added to it; a clock set back to day 99
    // refills nothing.
    if (u.giftDay >= today) return;
    u.giftCount = data->baseConfig.giftDayCount;
    u.giftDay = today;
    data->Save(false);
}

void GiftPanel::Show() {
    DataManager* data = DataManager::Instance();
    Analytics::SendDesignEvent(ids::GiftOpen);
    if (data) {
        if (dayCountText) dayCountText->text = LanFormat("lan.giftday", data->userData.giftCount);
        if (amountText) amountText->text = "+" + std::to_string(data->baseConfig.giftDiamond);
    }
    sceneObject()->SetActive(true);
    AnimHelper::PanelInAnim(0.3f, sceneObject());
}

void GiftPanel::Update() {
    DataManager* data = DataManager::Instance();
    // Checked again each frame, so the button stops offering a video as soon as the count reaches
    // 0.
    FollowRewardedVideo(rewardAdBtn, data && data->userData.giftCount > 0, rewards::kVideoPulse);
}

void GiftPanel::BtnOnClickClose() {
    PlayButtonClick();
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
    Analytics::SendDesignEvent(ids::GiftClose);
}

void GiftPanel::BtnOnClickVideoReward() {
    PlayButtonClick();
    // The Windows editor grants the gift without a video, so GiftAdClick is not sent on this path,
    // though GiftAdEnd is.
    if (rewards::InWindowsEditor()) {
        OnVideoWatched(true);
        return;
    }
    Analytics::SendDesignEvent(ids::GiftAdClick);
    rewards::AskForVideo(this);
}

void GiftPanel::OnVideoWatched(bool complete) {
    if (!complete) return;
    DataManager* data = DataManager::Instance();
    if (!data) return;
    Analytics::SendDesignEvent(ids::GiftAdEnd);
    FlyToCounter(data->baseConfig.giftDiamond, GetCoinPanel::kDiamonds, FlyInHome());
    // dayCountText keeps the old number while the panel closes; the next Show writes the new one.
    data->userData.giftCount -= 1;
    data->Save(false);
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
}

void GiftPanel::OutFinsh() {
    sceneObject()->SetActive(false);
}

}  // namespace lumen

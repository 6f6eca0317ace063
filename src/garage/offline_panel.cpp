#include "garage/offline_panel.h"

#include <string>

#include "data/data_manager.h"
#include "garage/garage_links.h"
#include "garage/garage_widgets.h"
#include "garage/main_panel.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "rewards/get_coin_panel.h"
#include "rewards/top_tips.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "toolkit/anim_helper.h"
#include "toolkit/helper_format.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

// The diamond way of taking the doubled pay; the event texts follow the panel's others.
constexpr std::string_view kOfflineDiamond = "Offline:Diamond";
constexpr std::string_view kItemOffline = "Offline";

}  // namespace

void OfflinePanel::Awake() {
    OnMessage("OutFinsh", [this] { OutFinsh(); });
}

void OfflinePanel::Show(const engine::BigInteger& offline) {
    // A second call while the first amount is still on offer adds to it; replacing it would
    // lose the gold of the first absence.
    const bool alreadyOpen = open_ && sceneObject()->activeSelf();
    offlineGold = alreadyOpen ? offlineGold + offline : offline;
    open_ = true;
    RefreshTexts();
    if (alreadyOpen) return;
    sceneObject()->SetActive(true);
    if (engine::Button* button = diamondBtn.get()) {
        const DataManager* data = DataManager::Instance();
        button->interactable = data->userData.diamond >= data->baseConfig.offlineCost;
    }
    AnimHelper::PanelInAnim(0.3f, sceneObject());
}

void OfflinePanel::RefreshTexts() {
    if (engine::Text* text = goldText.get()) text->text = "+" + Helper::Format6(offlineGold);
    if (engine::Text* text = diamondText.get())
        text->text = std::to_string(DataManager::Instance()->baseConfig.offlineCost);
}

void OfflinePanel::Update() {
    FollowRewardedVideo(rewardAdBtn);
}

void OfflinePanel::PayOut(const engine::BigInteger& amount) {
    open_ = false;
    // The gold and the end of the offer are saved together, before the icons fly: a kill in
    // between can neither lose the gold nor pay it twice.
    DataManager* data = DataManager::Instance();
    data->userData.gold += amount;
    data->unclaimedOffline = 0;
    data->Save(false);
    const engine::Vec3 from =
        goldText ? goldText->transform()->position() : sceneObject()->transform()->position();
    FlyToCounter(amount, GetCoinPanel::kGoldCredited, from);
}

void OfflinePanel::BtnOnClickClose() {
    PlayButtonClick();
    if (!open_) return;
    PayOut(offlineGold);
    Analytics::SendDesignEvent(analytics_ids::OfflineClose);
    AdManager* ads = AdManager::Instance();
    if (ads && ads->HasRewardedVideo()) {
        garage_links::ShowOneMoreGold(offlineGold);
        sceneObject()->SetActive(false);
    } else {
        AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
    }
}

void OfflinePanel::BtnOnClickVideoReward() {
    PlayButtonClick();
    Analytics::SendDesignEvent(analytics_ids::OfflineAdClick);
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    engine::Ref<OfflinePanel> self = this;
    ads->ShowRewardedVideo(
        [self](bool complete) {
            if (OfflinePanel* panel = self.get()) panel->OnVideoWatched(complete);
        },
        [self] {
            if (OfflinePanel* panel = self.get()) panel->OnVideoFailedToShow();
        });
}

void OfflinePanel::BtnOnClickDiamond() {
    PlayButtonClick();
    if (!open_) return;
    DataManager* data = DataManager::Instance();
    UserData& u = data->userData;
    const int cost = data->baseConfig.offlineCost;
    if (u.diamond < cost) {
        if (TopTips* tips = UIManager::Instance()->topTips.get())
            tips->ShowTips(data->GetLanByKey("lan.nomoreDiamond"));
        return;
    }
    u.diamond -= cost;
    u.totalUseDiamond += cost;
    Analytics::SendResourceEvent(ResourceFlow::Sink, analytics_ids::Diamond,
                                 static_cast<float>(cost), kItemOffline, kItemOffline);
    // Saved with the doubled gold by PayOut.
    Analytics::SendDesignEvent(kOfflineDiamond);
    PayOut(offlineGold * 2);
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
}

void OfflinePanel::OnVideoWatched(bool complete) {
    // A late answer after the offer was taken another way pays nothing more.
    if (!complete || !open_) return;
    Analytics::SendDesignEvent(analytics_ids::OfflineAdEnd);
    PayOut(offlineGold * 2);
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
}

void OfflinePanel::OutFinsh() {
    sceneObject()->SetActive(false);
    const UserData& u = DataManager::Instance()->userData;
    if (u.signDay != 0 && u.signDay != Helper::CurrentTimeSpan().DayNumber())
        garage_links::ShowSignPanel();
}

void OfflinePanel::OnApplicationQuit() {
    if (!open_) return;
    // Quitting with the offer open takes the plain amount, as closing it would.
    PayOut(offlineGold);
}

}  // namespace lumen

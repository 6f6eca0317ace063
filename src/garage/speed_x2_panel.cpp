/*
 * Runs the dialog that lengthens the boost, paid for in diamonds or earned with a video. Both ways
 * start the closing animation, move the end time in the shared user data through ExtendSpeedX2,
 * and then save. The animation is handed the message name "OutFinsh", which Awake ties to the
 * method that deactivates the object. Prices and durations come from the base config each time
 * they are needed.
 */
#include "garage/speed_x2_panel.h"

#include <string>

#include "data/data_manager.h"
#include "data/record_clock.h"
#include "garage/garage_widgets.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "rewards/top_tips.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "toolkit/anim_helper.h"
#include "toolkit/helper_format.h"
#include "toolkit/ui_manager.h"

namespace lumen {

// With an end time of 1000 and 60 seconds bought, now = 900 gives 1060, while now = 1200 gives
// 1260. Only the data in memory changes, so callers must save afterwards.
void SpeedX2Panel::ExtendSpeedX2(int seconds) {
    UserData& u = DataManager::Instance()->userData;
    const TimeSpan now = Helper::CurrentTimeSpan();
    // In 64 bits, then clamped to the stored 32-bit field.
    const std::int64_t from = u.speedX2EndTime > 0 && now.TotalSeconds() < u.speedX2EndTime
                                  ? std::int64_t{u.speedX2EndTime}
                                  : now.ticks / TimeSpan::TicksPerSecond;
    u.speedX2EndTime = record_clock::Stamp(from + seconds);
}

void SpeedX2Panel::Awake() {
    // The string must stay identical to the one passed to PanelOutAnim, or the panel would never
    // be deactivated after closing.
    OnMessage("OutFinsh", [this] { OutFinsh(); });
}

void SpeedX2Panel::Show() {
    const Base& base = DataManager::Instance()->baseConfig;
    if (engine::Text* text = diamondText.get()) text->text = std::to_string(base.speex2Cost);
    sceneObject()->SetActive(true);
    AnimHelper::PanelInAnim(0.3f, sceneObject());
    if (engine::Text* text = diamondSText.get())
        text->text = LanFormat("lan.speed60", base.diamondSpeedX2);
    if (engine::Text* text = adSText.get()) text->text = LanFormat("lan.speed120", base.adSpeedX2);
}

void SpeedX2Panel::Update() {
    FollowRewardedVideo(rewardAdBtn);
}

void SpeedX2Panel::OnClickClose() {
    PlayButtonClick();
    Analytics::SendDesignEvent(analytics_ids::SpeedX2Close);
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
}

void SpeedX2Panel::OnClickDiamond() {
    PlayButtonClick();
    DataManager* data = DataManager::Instance();
    UserData& u = data->userData;
    const int cost = data->baseConfig.speex2Cost;
    // A balance equal to the cost is enough: 50 diamonds at a cost of 50 leave 0. When short, this
    // returns before anything is changed, and the panel stays open.
    if (u.diamond < cost) {
        if (TopTips* tips = UIManager::Instance()->topTips.get())
            tips->ShowTips(data->GetLanByKey("lan.nomoreDiamond"));
        return;
    }
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
    ExtendSpeedX2(data->baseConfig.diamondSpeedX2);
    // The balance falls and the spent total rises by the same cost, both before Save, so one save
    // holds the payment and the longer boost together.
    u.diamond -= cost;
    u.totalUseDiamond += cost;
    Analytics::SendResourceEvent(ResourceFlow::Sink, analytics_ids::Diamond,
                                 static_cast<float>(cost), analytics_ids::ItemSpeedX2,
                                 analytics_ids::ItemSpeedX2);
    data->Save(false);
    Analytics::SendDesignEvent(analytics_ids::SpeedX2Diamond);
}

void SpeedX2Panel::OnClickFree() {
    PlayButtonClick();
    Analytics::SendDesignEvent(analytics_ids::SpeedX2AdClick);
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The callbacks hold a Ref instead of `this` because the panel may be gone by the time the
    // video ends; get() is then null and the answer is dropped.
    engine::Ref<SpeedX2Panel> self = this;
    ads->ShowRewardedVideo(
        [self](bool complete) {
            if (SpeedX2Panel* panel = self.get()) panel->OnVideoWatched(complete);
        },
        [self] {
            if (SpeedX2Panel* panel = self.get()) panel->OnVideoFailedToShow();
        });
}

void SpeedX2Panel::OnVideoWatched(bool complete) {
    // A video that was not watched to its end grants nothing and leaves the panel open.
    if (!complete) return;
    Analytics::SendDesignEvent(analytics_ids::SpeedX2AdEnd);
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
    DataManager* data = DataManager::Instance();
    ExtendSpeedX2(data->baseConfig.adSpeedX2);
    data->Save(false);
}

void SpeedX2Panel::OutFinsh() {
    sceneObject()->SetActive(false);
}

}  // namespace lumen

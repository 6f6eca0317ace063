/*
 * Offers a reward a second time in return for a video. Show stores the kind and the amount, and
 * OnVideoWatched later pays from those same fields, so they must not change while the offer is
 * open. There is no daily limit here: the video button is offered for as long as the panel is up.
 */
#include "rewards/one_more_panel.h"

#include <string>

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

void OneMorePanel::Awake() {
    OnMessage("OutFinsh", [this] { OutFinsh(); });
}

void OneMorePanel::Show(const engine::BigInteger& goldAmount, int diamondAmount, int type) {
    openType = type;
    Analytics::SendDesignEvent(ids::OneMoreOpen(openType));
    sceneObject()->SetActive(true);
    const bool diamonds = openType == kDiamonds;
    // Only the amount of the offered kind is stored; the other field keeps its value from an
    // earlier offer, so read it only after checking openType. A type other than kDiamonds is
    // handled as gold.
    if (diamonds) {
        diamond = diamondAmount;
        if (rewardText) rewardText->text = "+" + std::to_string(diamond);
    } else {
        gold = goldAmount;
        if (rewardText) rewardText->text = "+" + Helper::Format6(gold);
    }
    if (diamondIcon) diamondIcon->SetActive(diamonds);
    if (goldIcon) goldIcon->SetActive(!diamonds);
    AnimHelper::PanelInAnim(0.3f, sceneObject());
}

void OneMorePanel::Update() {
    FollowRewardedVideo(rewardAdBtn, true, rewards::kVideoPulse);
}

void OneMorePanel::BtnOnClickClose() {
    PlayButtonClick();
    Analytics::SendDesignEvent(ids::OneMoreClose(openType));
    AnimHelper::PanelOutAnim(0.3f, sceneObject(), "OutFinsh");
}

void OneMorePanel::BtnOnClickVideoReward() {
    PlayButtonClick();
    // The Windows editor pays at once without a video, skipping the click event.
    if (rewards::InWindowsEditor()) {
        OnVideoWatched(true);
        return;
    }
    Analytics::SendDesignEvent(ids::OneMoreAdClick(openType));
    rewards::AskForVideo(this);
}

void OneMorePanel::OnVideoWatched(bool complete) {
    // A video broken off early pays nothing and leaves the offer open for another try.
    if (!complete) return;
    Analytics::SendDesignEvent(ids::OneMoreAdEnd(openType));
    if (openType == kDiamonds) {
        FlyToCounter(diamond, GetCoinPanel::kDiamonds, FlyInHome());
    } else {
        FlyToCounter(gold, GetCoinPanel::kGold, FlyInHome());
    }
    // Hides at once, unlike BtnOnClickClose, which plays the out animation first.
    sceneObject()->SetActive(false);
}

void OneMorePanel::OutFinsh() {
    sceneObject()->SetActive(false);
}

}  // namespace lumen

/*
 * Shows what a completed level earned and pays it once the player picks a button. Appear works out
 * the amounts and stores them; the click handlers later pay from those stored values, directly or
 * after a rewarded video. One flag shuts both buttons from a press until it is paid, or until the
 * video fails or is left early. Both routes end in Pay, which starts the fly-ins, goes home and
 * hides the end panel.
 */
#include "run/race_completed_panel_handler.h"

#include <string>

#include "data/data_manager.h"
#include "data/lan_text.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "rewards/get_coin_panel.h"
#include "run/celebration.h"
#include "run/end_race_panel.h"
#include "run/result_panel_common.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "services/sound_manager.h"
#include "toolkit/helper_format.h"
#include "toolkit/ui_manager.h"

namespace lumen {

void RaceCompletedPanelHandler::Appear(EndRacePanel* panel) {
    endRacePanel = panel;
    hasClick = false;
    sceneObject()->SetActive(true);
    // Both buttons start at zero size, so neither shows until the routine pops it in.
    result_panel::ScaleToZero(rewardButton.get());
    result_panel::ScaleToZero(rewardX3Button.get());

    DataManager* data = DataManager::Instance();
    const Level* level = data ? data->GetLevelByID(data->userData.curLvId) : nullptr;
    diamond = level ? level->diamond : 0;
    // Gold is the garage income times the level's goldX: an income of 50 with goldX 30 gives 1500.
    // With no level found both rewards are 0 and the panel still opens.
    gold = level && data ? data->GetHangUpRate() * engine::BigInteger(level->goldX)
                         : engine::BigInteger(0);

    if (diamondText) diamondText->text = "+" + std::to_string(diamond);
    if (goldText) goldText->text = "+" + Helper::FormatDecimal(gold);
    if (buffText) {
        const int buff = level ? level->buff : 0;
        buffText->text = LanFormat("lan.raceBuff", buff);
        // A level without a bonus says nothing rather than "+0%".
        buffText->sceneObject()->SetActive(buff != 0);
    }
    if (levelText && data) levelText->text = LanFormat("lan.levelNumber", data->userData.curLvId);
    if (celebration) celebration->Play();
    SoundManager::PlaySound(AudioTypes::HappySuccess);
    StartCoroutine(AppearRoutine(data && data->userData.curLvId == 1));
}

engine::Routine RaceCompletedPanelHandler::AppearRoutine(bool firstLevel) {
    // The video offer comes first; the plain collect follows (at once on the first level).
    result_panel::PopIn(rewardX3Button.get());
    co_await engine::WaitForSeconds(firstLevel ? 0.1f : 2.0f);
    result_panel::PopIn(rewardButton.get());
}

void RaceCompletedPanelHandler::Update() {
    result_panel::FollowVideo(rewardX3Button.get());
}

void RaceCompletedPanelHandler::OnRewardButtonClick() {
    // Also set while a video is pending, so a plain collect can't be paid on top of the tripled
    // one.
    if (hasClick) return;
    hasClick = true;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (DataManager* data = DataManager::Instance()) data->Save(true);
    Analytics::SendResourceEvent(ResourceFlow::Source, analytics_ids::Diamond,
                                 static_cast<float>(diamond), analytics_ids::ItemRaceEnd,
                                 analytics_ids::ItemRaceEnd);
    Analytics::SendDesignEvent(analytics_ids::RaceEndCompleteNormal);
    Pay(1);
}

void RaceCompletedPanelHandler::OnRewardX3ButtonClick() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    if (hasClick) return;
    hasClick = true;
    Analytics::SendDesignEvent(analytics_ids::RaceEndCompleteX3Click);
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        // No video can come, so the flag is released at once; otherwise neither button would
        // respond again.
        hasClick = false;
        return;
    }
    // The callbacks run later, when the panel may be gone, so they hold a Ref and test it instead
    // of capturing this.
    engine::Ref<RaceCompletedPanelHandler> self = this;
    ads->ShowRewardedVideo(
        [self](bool complete) {
            if (self) self->OnVideoWatched(complete);
        },
        [self] {
            if (self) self->OnVideoFailedToShow();
        });
}

void RaceCompletedPanelHandler::OnVideoWatched(bool complete) {
    if (!complete) {
        // A video left early pays nothing and frees both buttons, so the player can try again or
        // collect plainly.
        hasClick = false;
        return;
    }
    Analytics::SendDesignEvent(analytics_ids::RaceEndCompleteX3Reward);
    // The event reports the tripled amount to match Pay(3): 5 diamonds are logged as 15.
    Analytics::SendResourceEvent(ResourceFlow::Source, analytics_ids::Diamond,
                                 static_cast<float>(3 * diamond), analytics_ids::ItemRaceEnd,
                                 analytics_ids::ItemRaceEnd);
    Pay(3);
}

void RaceCompletedPanelHandler::OnVideoFailedToShow() {
    hasClick = false;
}

void RaceCompletedPanelHandler::Pay(int times) {
    UIManager* ui = UIManager::Instance();
    // The start points are read before BackHome and Hide; a marker that is not set falls back to
    // the panel's own position.
    const engine::Vec3 diamondFrom =
        diamondTrans ? diamondTrans->position() : transform()->position();
    const engine::Vec3 goldFrom = goldTrans ? goldTrans->position() : transform()->position();
    FlyToCounter(engine::BigInteger(times * diamond), GetCoinPanel::kDiamonds, diamondFrom);
    FlyToCounter(gold * engine::BigInteger(times), GetCoinPanel::kGold, goldFrom);
    if (ui) ui->BackHome(true);
    if (endRacePanel) endRacePanel->Hide();
    hasClick = false;
}

}  // namespace lumen

/*
 * Shows how a failed run ended and pays a consolation for it. Appear reads the outcome from the
 * HUD and the current scene before anything goes home, and keeps the gold for the buttons to pay
 * later. Collect and retry pay at once, the video route only when it was watched to the end.
 * Presses are not locked while a video is pending; what keeps its reward from following another
 * payment is the check that the panel is still showing.
 */
#include "run/race_failed_panel_handler.h"

#include <algorithm>
#include <string>

#include "data/data_manager.h"
#include "data/lan_text.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "rewards/get_coin_panel.h"
#include "run/end_race_panel.h"
#include "run/game_panel.h"
#include "run/rescue_scene.h"
#include "run/result_panel_common.h"
#include "run/scene_man.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "services/sound_manager.h"
#include "toolkit/helper_format.h"
#include "toolkit/ui_manager.h"

namespace lumen {

engine::BigInteger RaceFailedPanelHandler::ConsolationGold(const engine::BigInteger& hangUpRate,
                                                           int goldX, float levelProgress) {
    // The fraction of a percent is dropped: 0.567 counts as 56.
    const int percent = static_cast<int>(levelProgress * 100);
    // With income 7, goldX 30 and half the level done, 210 / 100 gives 2 and times 50 gives 100.
    // With goldX 10 the division already gives 0, and the floor below raises the result to 7.
    engine::BigInteger result = hangUpRate * engine::BigInteger(goldX) / engine::BigInteger(100) *
                                engine::BigInteger(percent);
    if (result < hangUpRate) result = hangUpRate;
    return result;
}

void RaceFailedPanelHandler::Appear(EndRacePanel* panel) {
    endRacePanel = panel;
    sceneObject()->SetActive(true);

    DataManager* data = DataManager::Instance();
    UIManager* ui = UIManager::Instance();
    const Level* level = data ? data->GetLevelByID(data->userData.curLvId) : nullptr;
    const float progress = ui && ui->gamePanel ? ui->gamePanel->levelProgress : 0;
    // With no level or no HUD the product is 0, so the floor pays one second of income. Without
    // data there is no income to fall back on, and the gold is 0.
    gold = data ? ConsolationGold(data->GetHangUpRate(), level ? level->goldX : 0, progress)
                : engine::BigInteger(0);

    if (goldText) goldText->text = "+" + Helper::FormatDecimal(gold);
    ShowOutcome();
    result_panel::ScaleToZero(rewardButton.get());
    result_panel::ScaleToZero(rewardX3Button.get());
    StartCoroutine(AppearRoutine());
}

void RaceFailedPanelHandler::ShowOutcome() {
    UIManager* ui = UIManager::Instance();
    const GamePanel* hud = ui ? ui->gamePanel.get() : nullptr;
    if (reasonText)
        reasonText->text = LanText(hud && hud->failedByCrash ? "lan.crashed" : "lan.timeUp");
    SceneMan* man = SceneMan::Instance();
    const RescueScene* scene = man ? man->curScene.get() : nullptr;
    // With no scene or level at hand the count keeps the text it had.
    if (!deliveredText || !scene || !scene->reLevel) return;
    // Every segment carries the level's passengers again; the failed one counts its own.
    const int perSegment = scene->reLevel->npc;
    const int total = perSegment * static_cast<int>(scene->reLevel->smalllevel.size());
    // Segments before the current one count in full: with 10 passengers each, index 2 and 4
    // brought home, 10 + 4 gives 14, shown as 14/30 for three segments. The max keeps index 0 from
    // giving a negative count.
    const int delivered = perSegment * std::max(0, scene->smallLevelIdx - 1) + scene->homeNPC;
    deliveredText->text =
        LanFormat("lan.deliveredOf", std::to_string(delivered) + "/" + std::to_string(total));
}

engine::Routine RaceFailedPanelHandler::AppearRoutine() {
    result_panel::PopIn(rewardX3Button.get());
    co_await engine::WaitForSeconds(2.0f);
    result_panel::PopIn(rewardButton.get());
}

void RaceFailedPanelHandler::Update() {
    result_panel::FollowVideo(rewardX3Button.get());
}

void RaceFailedPanelHandler::OnRewardButtonClick() {
    Analytics::SendDesignEvent(analytics_ids::RaceEndFailNormal);
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    Pay(1);
}

void RaceFailedPanelHandler::OnRetryButtonClick() {
    Analytics::SendDesignEvent(analytics_ids::RaceEndFailNormal);
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // Pay must run before retry, since it is what leads back to the garage. With no retry set the
    // press is a plain collect.
    Pay(1);
    // From the garage, as its start button would: the fuel, or the fuel station.
    if (retry) retry();
}

void RaceFailedPanelHandler::OnRewardX3ButtonClick() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    Analytics::SendDesignEvent(analytics_ids::RaceEndFailX3Click);
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    engine::Ref<RaceFailedPanelHandler> self = this;
    ads->ShowRewardedVideo(
        [self](bool complete) {
            if (self) self->OnVideoWatched(complete);
        },
        [self] {
            if (self) self->OnVideoFailedToShow();
        });
}

void RaceFailedPanelHandler::OnVideoWatched(bool complete) {
    if (!complete) return;
    // The answer can come a second after the video closed; a plain collect taken meanwhile
    // has paid and closed the panel already, and must not be followed by a second payment.
    if (!sceneObject()->activeInHierarchy()) return;
    Analytics::SendDesignEvent(analytics_ids::RaceEndFailX3Reward);
    Pay(3);
}

void RaceFailedPanelHandler::Pay(int times) {
    UIManager* ui = UIManager::Instance();
    if (ui) ui->BackHome(false);
    if (endRacePanel) endRacePanel->Hide();
    // Zero gold starts no fly-in, but the player has gone home all the same.
    if (gold > engine::BigInteger(0)) {
        const engine::Vec3 from = goldText ? goldText->transform()->position() : engine::Vec3{};
        FlyToCounter(gold * engine::BigInteger(times), GetCoinPanel::kGold, from);
    }
}

}  // namespace lumen

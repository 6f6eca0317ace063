/*
 * Ends a run on screen: ShowEndRace switches the overlay on and starts a coroutine that fades it
 * in, then takes either the completed or the failed path. Both paths read the level and car from
 * the shared user data for analytics and open their own reward panel, but only the completed one
 * advances the level and saves. Hide reverses the visible state and leaves the overlay's object
 * active.
 */
#include "run/end_race_panel.h"

#include "data/data_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "run/game_panel.h"
#include "run/race_completed_panel_handler.h"
#include "run/race_failed_panel_handler.h"
#include "run/time_manager.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "services/sound_manager.h"
#include "toolkit/ui_manager.h"

namespace lumen {

namespace {

// Touch handling only. Callers set alpha themselves, because during the fade the overlay must
// already catch touches while it is still almost transparent.
void SetOpen(engine::CanvasGroup* group, bool open) {
    if (!group) return;
    group->interactable = open;
    group->blocksRaycasts = open;
}

}  // namespace

engine::CanvasGroup* EndRacePanel::cg() {
    if (!_cg.id()) _cg = GetComponent<engine::CanvasGroup>();
    return _cg.get();
}

void EndRacePanel::Awake() {
    HideRewardPanels();
    if (engine::CanvasGroup* group = cg()) {
        group->alpha = 0;
        SetOpen(group, false);
    }
}

// The overlay is built inactive, so its object is switched on before the coroutine starts on it.
void EndRacePanel::ShowEndRace(bool isCompleted) {
    sceneObject()->SetActive(true);
    if (bg) bg->SetActive(true);
    StartCoroutine(EndRoutine(isCompleted));
}

engine::Routine EndRacePanel::EndRoutine(bool isCompleted) {
    engine::CanvasGroup* group = cg();
    SetOpen(group, true);
    float elapsed = 0;
    // The alpha is written before each wait, so the loop itself stops short of full. With 0.06 s
    // frames it writes 0, 0.3, 0.6 and 0.9, then leaves at 0.24 s.
    while (elapsed < kFadeSeconds) {
        if (group) group->alpha = elapsed / kFadeSeconds;
        co_await engine::NextFrame();
        elapsed += TimeManager::DeltaTime();
    }
    // Sets the exact end value the loop may miss, and looks the group up again because frames have
    // passed since the first lookup.
    if ((group = cg())) group->alpha = 1;

    if (isCompleted) {
        Completed();
    } else {
        Failed();
    }
}

void EndRacePanel::Completed() {
    DataManager* data = DataManager::Instance();
    SoundManager::PlaySound(AudioTypes::GemBonus);
    // The panel reads the level just completed, so it opens before the level moves on.
    if (raceCompletedPanel) raceCompletedPanel->Appear(this);
    // Without user data the panel still opens, but nothing is reported, advanced or saved.
    if (!data) return;
    UserData& user = data->userData;
    Analytics::SendProgressionEvent(ProgressionStatus::Complete,
                                    analytics_ids::Level(user.curLvId));
    Analytics::SendDesignEvent(analytics_ids::UseCarComplete(user.curSelectCar));
    // The order around this step matters: after level 7 the completion event above carries 7,
    // while the event below and both saves carry 8.
    user.curLvId += 1;
    Analytics::SendDesignEvent(analytics_ids::HighLevel(user.curLvId));
    data->Save(false);
    data->SaveDataToServer();
}

// Leaves curLvId alone, so the player stays on the same level. Without a HUD the reported progress
// is 0.
void EndRacePanel::Failed() {
    DataManager* data = DataManager::Instance();
    UIManager* ui = UIManager::Instance();
    const float progress = ui && ui->gamePanel ? ui->gamePanel->levelProgress : 0;
    if (data) {
        const UserData& user = data->userData;
        Analytics::SendProgressionEvent(ProgressionStatus::Fail, analytics_ids::Level(user.curLvId),
                                        analytics_ids::ProgressScore(progress));
        Analytics::SendDesignEvent(analytics_ids::UseCarFail(user.curSelectCar));
    }
    SoundManager::PlaySound(AudioTypes::AT_Fail);
    if (raceFailedPanel) raceFailedPanel->Appear(this);
}

void EndRacePanel::Hide() {
    HideRewardPanels();
    if (engine::CanvasGroup* group = cg()) {
        group->alpha = 0;
        SetOpen(group, false);
    }
    if (bg) bg->SetActive(false);
}

void EndRacePanel::HideRewardPanels() {
    if (raceFailedPanel) raceFailedPanel->sceneObject()->SetActive(false);
    if (raceCompletedPanel) raceCompletedPanel->sceneObject()->SetActive(false);
}

}  // namespace lumen

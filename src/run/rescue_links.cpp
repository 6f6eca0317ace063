/*
 * Forwards calls from the run world to the HUD, the overlays and the touch service. Panels are
 * looked up through the UI manager at each use, so no pointer is kept here and a panel may be
 * absent: HUD calls then do nothing, while the calls that open an overlay log a warning.
 */
#include "run/rescue_links.h"

#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "rewards/rand_panel.h"
#include "run/continue_panel.h"
#include "run/end_race_panel.h"
#include "run/game_panel.h"
#include "run/input_manager.h"
#include "toolkit/ui_manager.h"

namespace lumen::run_links {

namespace {

UIManager* Panels() {
    return UIManager::Instance();
}

GamePanel* Hud() {
    UIManager* ui = Panels();
    return ui ? ui->gamePanel.get() : nullptr;
}

}  // namespace

void StartSmallLevel(int smallLvId) {
    if (GamePanel* hud = Hud()) hud->StartSmallLevel(smallLvId);
}

void SegmentEnded(int smallLvId, bool cleared) {
    GamePanel* hud = Hud();
    // Nothing is logged when there is no HUD or its time is below zero; a time of exactly 0 still
    // is.
    if (!hud || hud->totalTime < 0) return;
    char line[96];
    // One decimal is kept: segment 2 cleared at 12.34 reads "run: segment 2 cleared with 12.3 s
    // left".
    std::snprintf(line, sizeof line, "run: segment %d %s with %.1f s left", smallLvId,
                  cleared ? "cleared" : "failed", static_cast<double>(hud->totalTime));
    engine::Log::Info(line);
}

void UpdateNPC(int curNpc, int totalNpc) {
    if (GamePanel* hud = Hud()) hud->UpdateNPC(curNpc, totalNpc);
}

void UpdateProgress(int level, float progress) {
    if (GamePanel* hud = Hud()) hud->UpdateProgress(level, progress);
}

void ShowGuideTips(bool shown) {
    if (GamePanel* hud = Hud()) {
        // The HUD may have no tip object, so it is tested apart from the HUD.
        if (engine::SceneObject* tips = hud->guideTips.get()) tips->SetActive(shown);
    }
}

void ShowCrashBanner() {
    if (GamePanel* hud = Hud()) hud->ShowFailBanner(true);
}

void ShowEndRace(bool isCompleted) {
    // The crash banner goes first, even if no overlay turns up to take its place.
    if (GamePanel* hud = Hud()) hud->HideFailBanner();
    if (UIManager* ui = Panels(); ui && ui->endRacePanel.get()) {
        ui->endRacePanel->ShowEndRace(isCompleted);
        return;
    }
    engine::Log::Warning("run: no end overlay to show the result on");
}

void ShowContinue(RescueScene& rescueScene) {
    if (GamePanel* hud = Hud()) hud->HideFailBanner();
    if (UIManager* ui = Panels(); ui && ui->continuePanel.get()) {
        ui->continuePanel->Show(&rescueScene);
        return;
    }
    engine::Log::Warning("run: no continue offer to show");
}

void ShowLuckyWheel() {
    if (UIManager* ui = Panels(); ui && ui->randPanel.get()) {
        ui->randPanel->Show();
        return;
    }
    engine::Log::Warning("run: no lucky wheel to show");
}

bool ScreenTouchUp() {
    return InputManager::ScreenTouchUp();
}

}  // namespace lumen::run_links

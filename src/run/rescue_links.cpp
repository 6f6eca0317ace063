#include "run/rescue_links.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "toolkit/ui_manager.h"

// The panels are built next to the run world; until one is in the build its call is dropped.
#if __has_include("run/game_panel.h")
#include "run/game_panel.h"
#define LUMEN_HAS_GAME_PANEL 1
#endif
#if __has_include("run/end_race_panel.h")
#include "run/end_race_panel.h"
#define LUMEN_HAS_END_RACE_PANEL 1
#endif
#if __has_include("run/continue_panel.h")
#include "run/continue_panel.h"
#define LUMEN_HAS_CONTINUE_PANEL 1
#endif
#if __has_include("rewards/rand_panel.h")
#include "rewards/rand_panel.h"
#define LUMEN_HAS_RAND_PANEL 1
#endif
#if __has_include("run/input_manager.h")
#include "run/input_manager.h"
#define LUMEN_HAS_INPUT_MANAGER 1
#endif

namespace lumen::RunLinks {

namespace {

[[maybe_unused]] UIManager* Panels() {
    return UIManager::Instance();
}

#ifdef LUMEN_HAS_GAME_PANEL
GamePanel* Hud() {
    UIManager* ui = Panels();
    return ui ? ui->gamePanel.get() : nullptr;
}
#endif

}  // namespace

void StartSmallLevel([[maybe_unused]] int smallLvId) {
#ifdef LUMEN_HAS_GAME_PANEL
    if (GamePanel* hud = Hud()) hud->StartSmallLevel(smallLvId);
#endif
}

void UpdateNPC([[maybe_unused]] int curNpc, [[maybe_unused]] int totalNpc) {
#ifdef LUMEN_HAS_GAME_PANEL
    if (GamePanel* hud = Hud()) hud->UpdateNPC(curNpc, totalNpc);
#endif
}

void UpdateProgress([[maybe_unused]] int level, [[maybe_unused]] float progress) {
#ifdef LUMEN_HAS_GAME_PANEL
    if (GamePanel* hud = Hud()) hud->UpdateProgress(level, progress);
#endif
}

void ShowGuideTips([[maybe_unused]] bool shown) {
#ifdef LUMEN_HAS_GAME_PANEL
    if (GamePanel* hud = Hud()) {
        if (engine::SceneObject* tips = hud->guideTips.get()) tips->SetActive(shown);
    }
#endif
}

void ShowEndRace([[maybe_unused]] bool isCompleted) {
#ifdef LUMEN_HAS_END_RACE_PANEL
    if (UIManager* ui = Panels(); ui && ui->endRacePanel.get()) {
        ui->endRacePanel->ShowEndRace(isCompleted);
        return;
    }
#endif
    engine::Log::Warning("run: no end overlay to show the result on");
}

void ShowContinue([[maybe_unused]] RescueScene& rescueScene) {
#ifdef LUMEN_HAS_CONTINUE_PANEL
    if (UIManager* ui = Panels(); ui && ui->continuePanel.get()) {
        ui->continuePanel->Show(&rescueScene);
        return;
    }
#endif
    engine::Log::Warning("run: no continue offer to show");
}

void ShowLuckyWheel() {
#ifdef LUMEN_HAS_RAND_PANEL
    if (UIManager* ui = Panels(); ui && ui->randPanel.get()) {
        ui->randPanel->Show();
        return;
    }
#endif
    engine::Log::Warning("run: no lucky wheel to show");
}

bool ScreenTouchUp() {
#ifdef LUMEN_HAS_INPUT_MANAGER
    return InputManager::ScreenTouchUp();
#else
    if (engine::Input::GetMouseButtonUp(0)) return true;
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)
            return true;
    }
    return false;
#endif
}

}  // namespace lumen::RunLinks

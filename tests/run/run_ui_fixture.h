#pragma once
// The run fixture with the screens around it: the garage, the run's HUD, end overlay,
// continue offer and lucky wheel on the main canvas (when the game scene does not build them
// yet), and helpers to read the screens and the record.

#include <string>

#include "game/scene_hooks.h"
#include "garage/garage_build.h"
#include "garage/main_panel.h"
#include "platform/core/scene_object.h"
#include "platform/services/fake_analytics.h"
#include "rescue_fixture.h"
#include "rewards/get_coin_panel.h"
#include "run/continue_panel.h"
#include "run/end_race_panel.h"
#include "run/game_panel.h"
#include "run/race_completed_panel_handler.h"
#include "run/race_failed_panel_handler.h"
#include "run/run_ui_build.h"
#include "toolkit/ui_manager.h"

namespace lumen::test {

class RunUiFixture : public RunFixture {
  protected:
    RunUiFixture() {
        engine::Transform* canvas = engine::SceneObject::Find("Canvas")->transform();
        if (!ui().mainPanel) BuildGaragePanels(canvas);
        if (!ui().gamePanel) {
            BuildRunPanels(canvas);
            // The fly-in layer draws over the run's screens, as in the game.
            if (ui().getCoinPanel) ui().getCoinPanel->transform()->SetAsLastSibling();
        }
        ConnectSceneHooks();
        game.StepFrames(1);
    }

    UIManager& ui() { return *UIManager::Instance(); }
    GamePanel& hud() { return *ui().gamePanel; }
    EndRacePanel& overlay() { return *ui().endRacePanel; }
    ContinuePanel& offer() { return *ui().continuePanel; }
    MainPanel& garage() { return *ui().mainPanel; }

    // Starts a run as the garage's start button does.
    void StartRunFromGarage() {
        hud().Init(level().id, static_cast<int>(level().smalllevel.size()));
        garage().sceneObject()->SetActive(false);
        StartRun();
    }
    // No garage income tick for the next ten seconds (it pays gold during runs too).
    void HoldIncome() { garage().addCoinTime = 0; }

    bool Shown(const std::string& path) { return game.IsShown(path); }
    // Design events sent so far with exactly this id.
    int DesignEvents(const std::string& id) {
        int n = 0;
        for (const std::string& sent : game.fakes().analytics.DesignIds()) n += sent == id;
        return n;
    }
};

}  // namespace lumen::test

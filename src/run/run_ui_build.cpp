/*
 * Assembles the run's screens and services for the game scene. One function adds the panels under
 * the canvas and hands their pointers to UIManager; the other creates the objects for input, pause
 * and lesson and equips the camera. Neither needs the other's result, and both fall back to the
 * desktop player platform when no application is given.
 */
#include "run/run_ui_build.h"

#include "platform/core/scene_object.h"
#include "platform/store/application.h"
#include "rewards/rewards_build.h"
#include "run/continue_panel.h"
#include "run/end_race_panel.h"
#include "run/game_panel.h"
#include "run/input_manager.h"
#include "run/pause_menu.h"
#include "run/rescue_camera.h"
#include "run/reverse_lesson.h"
#include "run/run_pause.h"
#include "run/run_ui_views.h"
#include "run/tutorial.h"
#include "toolkit/ui_manager.h"

namespace lumen {

void BuildRunPanels(engine::Transform* canvas, const engine::Application* application) {
    const engine::RuntimePlatform platform =
        application ? application->platform : engine::DesktopPlayerPlatform();
    const bool editor = application && application->isEditor;

    GamePanel* hud = BuildGamePanel(canvas);
    Tutorial* tutorial = BuildTutorial(canvas);
    BuildLuckyWheel(canvas, application);
    ContinuePanel* offer = BuildContinuePanel(canvas);
    // Needs the editor flag and an editor platform together; a null application leaves it false.
    offer->grantsInEditor = editor && (platform == engine::RuntimePlatform::WindowsEditor ||
                                       platform == engine::RuntimePlatform::OSXEditor);
    EndRacePanel* overlay = BuildEndRacePanel(canvas);
    PauseMenu* pauseMenu = BuildPauseMenu(canvas);

    // Without a UIManager the panels still exist under the canvas but nothing is registered, so
    // the manager has to exist before this call.
    if (UIManager* ui = UIManager::Instance()) {
        ui->gamePanel = hud;
        ui->continuePanel = offer;
        ui->endRacePanel = overlay;
        ui->tutorial = tutorial;
        ui->pauseMenu = pauseMenu;
    }
}

void BuildRunServices(const engine::Application* application, engine::SceneObject* gameCamera,
                      engine::Prefs* prefs) {
    const engine::RuntimePlatform platform =
        application ? application->platform : engine::DesktopPlayerPlatform();
    engine::CreateObject("InputManager")->AddComponent<InputManager>(platform);
    engine::CreateObject("RunPause")->AddComponent<RunPause>();
    engine::CreateObject("ReverseLesson")->AddComponent<ReverseLesson>(prefs);
    // Keeps a camera that already carries a RescueCamera from getting a second one.
    if (gameCamera && !gameCamera->GetComponent<RescueCamera>()) {
        gameCamera->AddComponent<RescueCamera>();
    }
}

}  // namespace lumen

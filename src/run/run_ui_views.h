#pragma once
// The layouts of the run's screens, each built next to its component (game_panel_view.cpp,
// ...). Each adds its panel under `canvas`, inactive unless it shows at start, and returns
// the component; run_ui_build.cpp registers them.

namespace engine {
class Transform;
}

namespace lumen {

class GamePanel;
class EndRacePanel;
class ContinuePanel;
class PauseMenu;
class Tutorial;

GamePanel* BuildGamePanel(engine::Transform* canvas);
EndRacePanel* BuildEndRacePanel(engine::Transform* canvas);
ContinuePanel* BuildContinuePanel(engine::Transform* canvas);
Tutorial* BuildTutorial(engine::Transform* canvas);
// The run's pause menu (Resume, sound and music), hidden.
PauseMenu* BuildPauseMenu(engine::Transform* canvas);

}  // namespace lumen

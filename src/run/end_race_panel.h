#pragma once

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "toolkit/cached_behaviour.h"

namespace engine {
class CanvasGroup;
class SceneObject;
}  // namespace engine

namespace lumen {

class RaceCompletedPanelHandler;
class RaceFailedPanelHandler;

// The end-of-run overlay: fades in over the road, then opens the completed or the failed
// reward panel. Opening it for a completed run also moves the player on to the next level
// and saves, so the level counts even if the game is closed on the reward panel.
// Registered as UIManager::Instance()->endRacePanel.
class EndRacePanel : public CachedBehaviour {
  public:
    static constexpr float kFadeSeconds = 0.2f;

    engine::Ref<RaceFailedPanelHandler> raceFailedPanel;
    engine::Ref<RaceCompletedPanelHandler> raceCompletedPanel;
    engine::Ref<engine::SceneObject> bg;  // the dimming background

    // The overlay's canvas group, looked up once.
    engine::CanvasGroup* cg();

    // Opens the overlay for a completed (true) or failed run.
    void ShowEndRace(bool isCompleted);
    // Closes it: both reward panels hidden, the overlay invisible and letting touches by.
    void Hide();

  protected:
    void Awake() override;

  private:
    engine::Routine EndRoutine(bool isCompleted);
    void Completed();
    void Failed();
    void HideRewardPanels();

    engine::Ref<engine::CanvasGroup> _cg;
};

}  // namespace lumen

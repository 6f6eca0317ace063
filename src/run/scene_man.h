#pragma once
// SceneMan: the run's entry point. Picks the run scene of the player's level, places the
// camera and the 3-2-1 display on the segment being played and runs the countdown.

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"
#include "toolkit/scene_singleton.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace lumen {

class RescueScene;

class SceneMan : public SceneSingleton<SceneMan> {
  public:
    engine::Ref<engine::SceneObject> countDown;  // shown only while a countdown runs
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<RescueScene> curScene;
    engine::Vec3 countDownOriPos;  // local positions captured at creation
    engine::Vec3 cameraOriPos;
    static constexpr float SCENE_HEIGHT = 11.8f;  // world units between two road segments

    // Starts the countdown of small level `smallLevelIdx` (1-based); (1, false) first sets
    // up a fresh run. Nothing without a current scene.
    void StartGame(int smallLevelIdx, bool relvive);
    // Activates the run scene named after the current level's scene id (else the first).
    void InitScene();
    // Tears a finished run down; after a success the scene is chosen again.
    void GameEndClear(bool success);
    // Goes on after the lucky wheel; nothing unless a run waits at the wheel.
    void ToNextLevel();

    // Whether a countdown routine is running (for the HUD and the autoplay bot).
    bool IsCountingDown() const { return countingDown_; }

  protected:
    void Init() override;
    // Captures the start positions and waits for the tables; registration happens through
    // Instance().
    void Awake() override;

  private:
    engine::Routine CountDownRoutine(int n);

    engine::Subscription dataLoaded_;
    engine::RoutineHandle countDownHandle_;
    bool countingDown_ = false;
};

}  // namespace lumen

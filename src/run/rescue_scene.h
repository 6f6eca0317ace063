#pragma once
// RescueScene: one run scene (city, beach, snow...). Builds the segments of a run one by one
// from its templates, spawns obstacles, counts passengers and decides success, failure,
// continue and restart.

#include <vector>

#include "data/table_rows.h"
#include "platform/core/component.h"
#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "run/scene_man.h"

namespace lumen {

class RescueRepeat;
namespace run {
class Obstacle;
}

class RescueScene : public engine::Script {
  public:
    float smallHeight = SceneMan::SCENE_HEIGHT;  // distance between two segments
    const Level* reLevel = nullptr;
    // Segment templates; template i is copied for small level i + 1.
    std::vector<engine::Prefab> allRecueRepeat;
    const Scene* reScene = nullptr;
    const Car* reCar = nullptr;
    const SmallLevel* curSmallLevel = nullptr;
    std::vector<const Obstacle*> bigObstacles, midObstacles, smallObstacles;
    float bigRate = 0, midRate = 0;
    std::vector<engine::Ref<engine::SceneObject>> repeatList;  // this run's segment copies
    engine::Ref<RescueRepeat> curRepeat;
    int smallLevelIdx = 0;  // small levels built, = 1-based number of the one played
    bool hasInit = false;
    float delayCreate = 0;
    bool isStart = false;  // live: car, obstacles, spawner and timer move
    int topNPC = 0;
    int homeNPC = 0;
    bool isRelive = false;  // the continue offer is used up
    // The run waits at the lucky wheel (set when it opens, cleared when the run goes on).
    bool waitingAtWheel = false;

    // The idle road shown behind the garage: the scene's copy of template 0.
    engine::Ref<engine::SceneObject> idleRoad;

    void StartGame(bool relvive);
    void ToNextSmallLevel();
    void TopToCar(int npcNum);
    void CarToBottom(int npcNum);
    void RefreshNPC();
    void CheckToNext();
    void SuccessToNext();
    void Success();
    void Fail();
    void Relive();
    void RestartGame();
    void StopAllObstacle(run::Obstacle* obstacle);
    void GameEndClear();
    // Hides the drop-off of the segments already played: once the camera has glided on, it
    // would peek in at the top edge, behind the HUD.
    void HideEarlierDropOffs();
    bool IsEndLevel() const { return smallLevelIdx == 5; }

    // One spawn decision for the draw `v` in [0, 1]: the row to place, or null when the
    // chosen pool is empty.
    const Obstacle* PickObstacle(float v) const;
    // The spawn shares of a small level for the player's rescue rate.
    static void SpawnShares(int rate, int big, int mid, float bigMinRate, float midMinRate,
                            float& bigRate, float& midRate);

  protected:
    void Update() override;

  private:
    void PreparePools();
    void SpawnObstacle();
};

}  // namespace lumen

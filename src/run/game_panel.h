#pragma once

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "toolkit/cached_behaviour.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace lumen {

// The run's HUD: the level bar with one slot per road segment, the segment's countdown
// timer and the delivered-passenger count. It also enforces the segment's time limit: the
// timer runs in real time while the run is live and fails the run when it runs out.
// Registered as UIManager::Instance()->gamePanel.
class GamePanel : public CachedBehaviour {
  public:
    static constexpr int kMaxSlots = 5;
    // Under this many seconds the timer shows in red.
    static constexpr float kHurrySeconds = 5;

    engine::Ref<engine::Image> progressBG;
    engine::Ref<engine::Transform> progressRoot;  // slots "1".."5", each with "progress"
    engine::Ref<engine::Text> curLv;
    engine::Ref<engine::Text> nextLv;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> npc;
    engine::Ref<engine::SceneObject> guideTips;   // the tip shown during countdowns
    engine::Ref<engine::SceneObject> failBanner;  // "Crashed!" or "Time's up!" over the run
    engine::Ref<engine::Text> failBannerText;
    engine::Ref<engine::Button> pauseBtn;
    bool failedByCrash = false;  // the last banner's reason, for the result panel
    float levelProgress = 0;     // through the whole level, 0..1
    int curLevel = 0;            // id of the level being played
    float totalTime = -1;        // seconds left in the segment; -1 or 0: no timer running

    // Prepares the HUD for a run of `level` with `levelCount` road segments and shows it.
    void Init(int level, int levelCount);
    // Loads the time limit of small level `smallLvId` and shows it.
    void StartSmallLevel(int smallLvId);
    // `level`: 1-based number of the segment played; `progress`: its delivered share.
    void UpdateProgress(int level, float progress);
    void UpdateNPC(int curNpc, int totalNpc);
    // Whole seconds, truncated: 9.7 s reads 00:09.
    void ShowTime(float time);
    // Says over the frozen run why it ended, before any panel opens.
    void ShowFailBanner(bool crashed);
    void HideFailBanner();
    // Opens the pause menu while a run is set up.
    void OnClickPause();

    // Game seconds the "Time's up!" banner reads before the run fails.
    static constexpr float kTimeUpSeconds = 1.2f;

  protected:
    void Update() override;

  private:
    engine::Image* SlotFill(int slot) const;
    engine::Routine TimeUpRoutine();
};

}  // namespace lumen

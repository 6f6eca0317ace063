#pragma once

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/crypto/big_integer.h"
#include "toolkit/cached_behaviour.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace lumen {

class Celebration;
class EndRacePanel;

// The reward panel of a completed level: diamonds and gold (seconds of garage income), the
// level's income bonus, and a video offer that triples both. The video button shows first;
// the plain collect follows two seconds later (at once on the very first level). Either
// pays through the reward fly-in and returns to the garage; one press at a time is handled.
// It names the level and opens with confetti and a cheer.
class RaceCompletedPanelHandler : public CachedBehaviour {
  public:
    engine::Ref<engine::Transform> rewardButton;
    engine::Ref<engine::Transform> rewardX3Button;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> buffText;
    engine::Ref<engine::Text> levelText;  // "Level N" under the title
    engine::Ref<Celebration> celebration;
    engine::Ref<engine::Transform> goldTrans;     // where the gold fly-in starts
    engine::Ref<engine::Transform> diamondTrans;  // where the diamond fly-in starts
    engine::Ref<EndRacePanel> endRacePanel;
    int diamond = 0;
    engine::BigInteger gold;
    bool hasClick = false;  // a press is being handled

    // Opens the panel for the level the player has just completed (UserData::curLvId).
    void Appear(EndRacePanel* endRacePanel);

    void OnRewardButtonClick();
    void OnRewardX3ButtonClick();
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow();

  protected:
    void Update() override;

  private:
    engine::Routine AppearRoutine(bool firstLevel);
    // Fly-ins of `times` x the rewards to the garage counters, then back to the garage.
    void Pay(int times);
};

}  // namespace lumen

#pragma once

#include <functional>

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/crypto/big_integer.h"
#include "toolkit/cached_behaviour.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace lumen {

class EndRacePanel;

// The reward panel of a failed run: a consolation share of the level's gold by the progress
// made, at least one second of garage income, tripled by a video.
class RaceFailedPanelHandler : public CachedBehaviour {
  public:
    engine::Ref<engine::Text> goldText;       // the fly-in starts at its position
    engine::Ref<engine::Text> reasonText;     // "Crashed!" or "Time's up!"
    engine::Ref<engine::Text> deliveredText;  // the passengers delivered of the level's total
    engine::Ref<engine::Transform> rewardButton;
    engine::Ref<engine::Transform> rewardX3Button;
    engine::BigInteger gold;
    engine::Ref<EndRacePanel> endRacePanel;
    // Starts the level again as the garage's start button does (set by the game's scene).
    std::function<void()> retry;

    // The consolation gold: income x goldX / 100 x progress percent, in that order (the
    // division drops its remainder), and never less than one second of income.
    static engine::BigInteger ConsolationGold(const engine::BigInteger& hangUpRate, int goldX,
                                              float levelProgress);

    void Appear(EndRacePanel* endRacePanel);

    void OnRewardButtonClick();
    // Takes the plain reward, goes home and starts the same level again at once.
    void OnRetryButtonClick();
    void OnRewardX3ButtonClick();
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow() {}

  protected:
    void Update() override;

  private:
    engine::Routine AppearRoutine();
    // Why the run ended and how far it got, from the run that just failed.
    void ShowOutcome();
    void Pay(int times);
};

}  // namespace lumen

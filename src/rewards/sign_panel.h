#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace lumen {

// The daily sign-in: once per calendar day a diamond reward from a seven-day cycle, taken
// plainly (then offered once more for a video) or doubled by a video. Its seven day slots
// are the children "root/1" to "root/7", each with an image, a text "Count" and a "Cover"
// shown once the day is claimed. Reached as UIManager::Instance()->signPanel.
class SignPanel : public engine::Script {
  public:
    static constexpr int kCycleDays = 7;

    engine::Ref<engine::Button> reward;             // the plain claim
    engine::Ref<engine::Button> videoReward;        // the doubled claim
    int addDiamond = 0;                             // the amount that can be claimed now
    bool hasSign = false;                           // today's reward is claimed
    engine::Ref<engine::SceneObject> tomorrowNote;  // shown once today is claimed

    void Show();
    // Recomputes today's state from the record and redraws the slots.
    void ShowInfo();
    void BtnOnClickReward();
    void BtnOnClickVideoReward();
    void BtnOnClickClose();
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow() {}
    void OutFinsh();

    // The cycle's amounts as the table writes them; a missing one reads as 0.
    static std::vector<std::string> CycleTexts(const std::string& signReward);

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Claims today's slot for `amount` diamonds through the fly-in and saves.
    void Claim(int amount);
};

}  // namespace lumen

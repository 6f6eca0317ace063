#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace lumen {

// Sells the doubled-income boost for diamonds, or grants it for a rewarded video.
// Registered as UIManager::Instance()->speedX2Panel.
class SpeedX2Panel : public engine::Script {
  public:
    engine::Ref<engine::Text> diamondText;  // the diamond price
    engine::Ref<engine::Button> rewardAdBtn;
    engine::Ref<engine::Text> diamondSText;  // may be none
    engine::Ref<engine::Text> adSText;       // may be none

    void Show();
    void OnClickClose();
    void OnClickDiamond();
    void OnClickFree();
    void OutFinsh();
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow() {}

    // Extends the boost by `seconds`: on top of what is left while it runs, else from now.
    static void ExtendSpeedX2(int seconds);

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace lumen

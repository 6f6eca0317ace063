#pragma once

#include <functional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/crypto/big_integer.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace lumen {

// The offer behind a tapped flying gift: a gift box holding gold or diamonds, drawn at
// random, paid for a video. The close button shows after three seconds. Reached as
// UIManager::Instance()->flyGiftPanel.
class FlyGiftPanel : public engine::Script {
  public:
    static constexpr int kGold = 0;
    static constexpr int kDiamonds = 1;
    static constexpr float kCloseAfter = 3;

    engine::Ref<engine::Button> videoRewardBtn;
    engine::Ref<engine::Button> closeBtn;  // shown late
    engine::Ref<engine::SceneObject> box;  // its Animation has the clips "fly" and "flygiftclose"
    int randIdx = -1;                      // the drawn prize: 0 gold, 1 diamonds
    int reward = 0;                        // the diamond prize
    engine::BigInteger gold = 0;           // the gold prize
    float curTime = 0;                     // real seconds since the offer opened
    // The drawn prize as the box shows it: the gold or diamond icon and "+amount"; hidden
    // when there is no prize to draw.
    engine::Ref<engine::SceneObject> prize;
    engine::Ref<engine::Image> prizeIcon;
    engine::Ref<engine::Text> prizeText;
    // Called when the offer ends, paid or closed: the garage may send the next gift. Set by
    // the scene.
    std::function<void()> onEnded;

    void Show();
    void OnClickClose();
    void OnClickVideoReward();
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow() {}
    engine::Routine ClosePanel();

    // Gold prize: the hang-up rate times the whole hundredths of `multiple` as the table
    // writes it (1.05 gives 105, 60 gives 6000), divided by 100, the remainder dropped.
    static engine::BigInteger GoldPrize(const engine::BigInteger& rate, float multiple);
    // The whole hundredths of a table number, read from its shortest decimal text so that
    // no binary rounding loses one; 0 for a negative number.
    static long long WholeHundredths(float value);

  protected:
    void Update() override;

  private:
    int Kind() const { return randIdx + 1; }  // as the events name it
    void EndOffer();
    void ShowPrize();
};

}  // namespace lumen

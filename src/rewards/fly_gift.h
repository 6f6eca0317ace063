#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class SceneObject;
}

namespace lumen {

// The gift that crosses the top of the garage now and then; a tap on it opens the flying-gift
// offer. The garage times the flights (MainPanel::DealFlyGift) and holds it as its flyGift.
class FlyGift : public engine::Script {
  public:
    static constexpr float kStartX = 600;
    static constexpr float kEndX = -600;
    static constexpr float kHeight = 300;

    engine::Ref<engine::SceneObject> root;  // the flying gift, a tap target
    // Called when the gift leaves untouched, or is tapped with no offer to open: the garage
    // may send the next one. Set by the scene.
    std::function<void()> onGone;

    // Sends the gift from the right edge to the left in Base.flyGiftMoveTime seconds.
    void Show();
    // The player tapped the gift: it goes and the offer opens.
    void OnClickFly();
    // The gift has left the screen untouched.
    void MoveEnd();

  protected:
    void Awake() override;
};

}  // namespace lumen

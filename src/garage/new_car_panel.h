#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace lumen {

// Presents a car just won (from the car shop's draw or the lucky wheel) with its name and
// the income it adds. Registered as UIManager::Instance()->newCarPanel.
class NewCarPanel : public engine::Script {
  public:
    engine::Ref<engine::Text> carNameText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> car;
    engine::Ref<engine::SceneObject> getLight;  // the shine behind the car
    int carId = 0;
    std::function<void()> endCallBack;  // may be empty

    // Opens on `carId`; `endCallBack` (may be empty) runs when the panel is closed.
    void Show(int carId, std::function<void()> endCallBack);
    void OnClickClose();
    void OnClickReward();

  private:
    void Close();
};

}  // namespace lumen

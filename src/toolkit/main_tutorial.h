#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lumen {

// The garage's first-time guide panel (UIManager::mainTutorial). The garage asks it for guide
// steps 1 to 3 while the player is on level 2; the steps are hooks that show nothing yet, so
// the panel stays hidden and its references are not read.
class MainTutorial : public engine::Script {
  public:
    engine::Ref<engine::SceneObject> tapBuy;
    engine::Ref<engine::SceneObject> drag2Merge;
    engine::Ref<engine::SceneObject> tap2Start;
    engine::Ref<engine::Image> bgImg;
    engine::Ref<engine::Image> car1;
    engine::Ref<engine::Image> car1Shadow;
    engine::Ref<engine::Image> car2;
    engine::Ref<engine::Image> car2Shadow;
    engine::Ref<engine::Image> buyCar;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> startText;

    // Guide steps for the record's guideStep 0, 1 and 2, and the buy button of step 1.
    void ShowGuideStep1() {}
    void ShowGuideStep2() {}
    void ShowGuideStep3() {}
    void OnClickBuy() {}
};

}  // namespace lumen

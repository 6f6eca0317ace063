#pragma once

#include "platform/core/ref.h"
#include "toolkit/cached_behaviour.h"

namespace engine {
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace engine

namespace lumen {

// The shell of a hold-and-release tutorial overlay: one object per step and a canvas group
// to fade it. The run teaches with its countdown tip instead, so the show and fade steps
// do nothing.
class Tutorial : public CachedBehaviour {
  public:
    engine::Ref<engine::SceneObject> tapAndHold;
    engine::Ref<engine::SceneObject> hold;
    engine::Ref<engine::SceneObject> release;
    engine::Ref<engine::Text> tapAndHoldText;
    engine::Ref<engine::Text> releaseText;

    // The overlay's canvas group, looked up once.
    engine::CanvasGroup* cg();

    void ShowTapAndHold(int tutorialCount) {}
    void ShowHold() {}
    void ShowRelease(int tutorialCount) {}
    void Hide() {}
    void FadeIn() {}
    void FadeOut() {}
    // Hides the three steps.
    void ResetPanels();
    // The fade's step: the overlay's alpha.
    void OnFadeUpdate(float val);

  private:
    engine::Ref<engine::CanvasGroup> _cg;
};

}  // namespace lumen

#pragma once

#include "platform/core/ref.h"
#include "platform/core/tween.h"
#include "toolkit/cached_behaviour.h"

namespace engine {
class CanvasGroup;
class SceneObject;
class Text;
}  // namespace engine

namespace lumen {

// The hold-and-release tutorial overlay: one object per step, each a banner with its text
// and a hand, and a canvas group to fade it. It fades in real time, since the run it
// teaches stands still while a step shows.
class Tutorial : public CachedBehaviour {
  public:
    static constexpr float kFadeSeconds = 0.2f;

    engine::Ref<engine::SceneObject> tapAndHold;
    engine::Ref<engine::SceneObject> hold;
    engine::Ref<engine::SceneObject> release;
    engine::Ref<engine::Text> tapAndHoldText;
    engine::Ref<engine::Text> releaseText;

    // The overlay's canvas group, looked up once.
    engine::CanvasGroup* cg();

    // Show one step (the others hidden) and fade the overlay in; `tutorialCount` is how
    // often the step has been shown before, which the overlay does not vary on.
    void ShowTapAndHold(int tutorialCount);
    void ShowHold();
    void ShowRelease(int tutorialCount);
    // Fades out, then hides the steps and the overlay.
    void Hide();
    // Stops a running fade and gives the next one its time, curve and alpha update.
    engine::TweenArgs FadeArgs();
    void FadeIn();
    void FadeOut();
    // Hides the three steps.
    void ResetPanels();
    // The fade's step: the overlay's alpha.
    void OnFadeUpdate(float val);

  private:
    void ShowStep(engine::SceneObject* step);

    engine::Ref<engine::CanvasGroup> _cg;
};

}  // namespace lumen

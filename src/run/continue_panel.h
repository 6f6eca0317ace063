#pragma once

#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "toolkit/cached_behaviour.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Transform;
}  // namespace engine

namespace lumen {

class RescueScene;

// The continue offer after a first failure: a ring counts eight seconds down in real time,
// ticking twice a second, while the player may watch a video to replay the failed road
// segment. The decline button shows from 2.5 s on. A watched video restarts the segment;
// a decline or the end of the ring fails the run for good. While a video shows, the ring
// stands still and both buttons are ignored. Registered as UIManager::Instance()->continuePanel.
class ContinuePanel : public CachedBehaviour {
  public:
    engine::Ref<engine::SceneObject> bg;
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::Image> countdownRing;  // filled: the time left
    engine::Ref<engine::Button> showAdButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Transform> countDown;  // pulses on every tick
    bool isCountdownEnded = false;             // end the countdown early
    bool isAdInProgress = false;               // a video shows; the countdown waits
    float ContinueTime = 8;                    // seconds
    float NoThanksRevealTime = 3;              // the decline button shows half a second before
    engine::Ref<RescueScene> rescueScene;
    // The development editor (Windows or macOS) grants the video at once, without showing it.
    bool grantsInEditor = false;

    // The video was watched: the run continues.
    bool willContinue() const { return willContinue_; }

    // The panel's canvas group, looked up once.
    engine::CanvasGroup* cg();

    // Opens the offer for `rescueScene`.
    void Show(RescueScene* rescueScene);
    void ContinueButtonPressed();
    void NoThanksButtonPressed();
    void OnVideoWatched(bool complete);
    void OnVideoFailedToShow();
    // Grants the continue; the countdown ends on its next frame.
    void AdFinished();
    // Invisible and inert: alpha 0, not interactable, letting touches by.
    void ResetImages();

    engine::Routine BeginCountdown();
    engine::Routine CountDownScale();

  protected:
    void Update() override;

  private:
    static constexpr float noThanksPopTime = 0.5f;
    static constexpr float tickTockRate = 0.5f;

    bool willContinue_ = false;
    engine::Ref<engine::CanvasGroup> _cg;
};

}  // namespace lumen

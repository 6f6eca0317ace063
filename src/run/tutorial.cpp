/*
 * Switches between the tutorial's steps and fades the overlay. A show call hides all steps,
 * activates the overlay with one step, restarts the hand's pulse and fades in. Hide fades out and
 * deactivates everything only on completion. Both fades use the same tween name on the same
 * object, so starting one replaces the other.
 */
#include "run/tutorial.h"

#include "platform/core/scene_object.h"
#include "platform/core/tween.h"
#include "platform/ui/canvas_group.h"

namespace lumen {

namespace {

constexpr const char* kFadeTween = "TutorialFade";
constexpr const char* kHandTween = "TutorialHand";

// The hand taps the screen: it dips and rises again, over and over.
void PulseHand(engine::SceneObject* step) {
    engine::Transform* hand = step ? step->transform()->Find("hand") : nullptr;
    if (!hand) return;
    engine::Tween::Stop(hand->sceneObject(), kHandTween);
    // A stopped pulse can leave the hand at any size between 0.8 and 1, so the scale is restored
    // before the next pulse begins.
    hand->SetLocalScale({1, 1, 1});
    engine::TweenArgs args;
    args.time = 0.45f;
    args.ease = engine::EaseCurve::EaseInOutSine;
    args.loop = engine::TweenLoop::PingPong;
    args.ignoreTimeScale = true;
    args.name = kHandTween;
    engine::Tween::ScaleTo(hand->sceneObject(), {0.8f, 0.8f, 1}, args);
}

}  // namespace

engine::CanvasGroup* Tutorial::cg() {
    if (!_cg.id()) _cg = GetComponent<engine::CanvasGroup>();
    return _cg.get();
}

void Tutorial::ShowStep(engine::SceneObject* step) {
    ResetPanels();
    sceneObject()->SetActive(true);
    if (step) {
        step->SetActive(true);
        PulseHand(step);
    }
    FadeIn();
}

void Tutorial::ShowTapAndHold(int) {
    ShowStep(tapAndHold.get());
}

void Tutorial::ShowHold() {
    ShowStep(hold.get());
}

void Tutorial::ShowRelease(int) {
    ShowStep(release.get());
}

void Tutorial::Hide() {
    if (sceneObject()->activeSelf()) FadeOut();
}

engine::TweenArgs Tutorial::FadeArgs() {
    // This also cancels a Hide still under way, whose completion would switch off the step just
    // shown.
    engine::Tween::Stop(sceneObject(), kFadeTween);
    engine::TweenArgs args;
    args.time = kFadeSeconds;
    args.ease = engine::EaseCurve::Linear;
    args.ignoreTimeScale = true;
    args.name = kFadeTween;
    // The callback holds a Ref and tests it, because the component may be gone when the tween
    // calls.
    engine::Ref<Tutorial> self = this;
    args.onUpdate = [self](float v) {
        if (self) self->OnFadeUpdate(v);
    };
    return args;
}

void Tutorial::FadeIn() {
    engine::CanvasGroup* group = cg();
    engine::TweenArgs args = FadeArgs();
    // Starting from the present alpha avoids a jump: an overlay caught at 0.4 while fading out
    // rises again from 0.4.
    engine::Tween::ValueTo(sceneObject(), group ? group->alpha : 0, 1, args);
}

void Tutorial::FadeOut() {
    engine::CanvasGroup* group = cg();
    engine::TweenArgs args = FadeArgs();
    engine::Ref<Tutorial> self = this;
    // The steps stay active until the fade is done, otherwise they would vanish at once.
    args.onComplete = [self] {
        if (!self) return;
        self->ResetPanels();
        self->sceneObject()->SetActive(false);
    };
    engine::Tween::ValueTo(sceneObject(), group ? group->alpha : 1, 0, args);
}

void Tutorial::ResetPanels() {
    if (hold) hold->SetActive(false);
    if (release) release->SetActive(false);
    if (tapAndHold) tapAndHold->SetActive(false);
}

void Tutorial::OnFadeUpdate(float val) {
    if (engine::CanvasGroup* group = cg()) group->alpha = val;
}

}  // namespace lumen

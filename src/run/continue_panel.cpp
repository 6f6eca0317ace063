/*
 * Runs the offer to continue a failed run as one coroutine that owns the countdown and its
 * outcome. The buttons and the video callbacks don't end the offer themselves: they set flags,
 * which the coroutine reads once a frame. When its loop ends, by a flag or by time, it hides the
 * panel and tells the rescue scene either to restart or to fail. Time is measured unscaled
 * throughout, so the offer runs even while the game's time scale is 0.
 */
#include "run/continue_panel.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "run/rescue_scene.h"
#include "services/ad_manager.h"
#include "services/analytics.h"
#include "services/analytics_ids.h"
#include "services/sound_manager.h"
#include "toolkit/anim_helper.h"

namespace lumen {

namespace {

void ShowDecline(engine::Button* button, bool shown) {
    if (!button) return;
    button->sceneObject()->SetActive(shown);
    button->interactable = shown;
}

}  // namespace

engine::CanvasGroup* ContinuePanel::cg() {
    if (!_cg.id()) _cg = GetComponent<engine::CanvasGroup>();
    return _cg.get();
}

void ContinuePanel::Show(RescueScene* scene) {
    rescueScene = scene;
    sceneObject()->SetActive(true);
    if (bg) bg->SetActive(true);
    if (root) root->SetActive(true);
    // The objects are activated before this, because a routine can't run on an inactive one.
    StartCoroutine(BeginCountdown());
    AnimHelper::PanelInAnim(0.3f, sceneObject());
}

engine::Routine ContinuePanel::BeginCountdown() {
    if (countdownRing) countdownRing->fillAmount = 1;
    if (noThanksButton) {
        noThanksButton->sceneObject()->SetActive(false);
        noThanksButton->interactable = false;
    }
    if (engine::CanvasGroup* group = cg()) {
        group->blocksRaycasts = true;
        group->interactable = true;
        group->alpha = 1;
    }
    float timer = 0;
    bool noThanksRevealed = false;
    // Flags left by an earlier offer are cleared before the loop, or the new one could end at once
    // with the old answer.
    willContinue_ = false;
    isCountdownEnded = false;
    float tickTockTimer = 0;
    bool tick = false;  // tock first

    while (timer < ContinueTime) {
        // Holding both timers during a video stops the ring, the sounds and the expiry together,
        // and they go on from the same point afterwards.
        if (!isAdInProgress) {
            timer += engine::Time::unscaledDeltaTime();
            tickTockTimer += engine::Time::unscaledDeltaTime();
        }
        if (tickTockTimer >= tickTockRate) {
            // Subtracting the rate keeps the remainder, so the beat doesn't drift: 0.51 s leaves
            // 0.01 s for the next one. The sounds alternate, tock at 0.5 s and tick at 1 s, and
            // only the tick starts a pulse, so pulses come one second apart.
            tickTockTimer -= tickTockRate;
            if (tick) {
                SoundManager::PlaySound(AudioTypes::Tick);
                StartCoroutine(CountDownScale());
            } else {
                SoundManager::PlaySound(AudioTypes::Tock);
            }
            tick = !tick;
        }
        if (countdownRing) countdownRing->fillAmount = 1 - timer / ContinueTime;
        if (!noThanksRevealed && timer >= NoThanksRevealTime - noThanksPopTime) {
            noThanksRevealed = true;
            ShowDecline(noThanksButton.get(), true);
        }
        if (isCountdownEnded) break;
        co_await engine::NextFrame();
    }

    isCountdownEnded = false;
    if (noThanksButton) noThanksButton->interactable = false;
    // Both ways out of the loop arrive here, and willContinue_ alone decides between them; a
    // countdown that simply ran out counts as a decline. The time scale is back at 1 before the
    // scene is told to act.
    engine::Time::SetTimeScale(1);
    ResetImages();
    RescueScene* scene = rescueScene.get();
    if (willContinue_) {
        if (scene) scene->RestartGame();
    } else {
        Analytics::SendDesignEvent(analytics_ids::ReliveSkip);
        if (scene) scene->Fail();
    }
}

engine::Routine ContinuePanel::CountDownScale() {
    engine::SceneObject* pulse = countDown ? countDown->sceneObject() : nullptr;
    if (!pulse) co_return;
    // Stops a scaling still under way, so that two tweens don't pull at the same object. Growing
    // and shrinking take 0.4 s together, well within the second between pulses.
    engine::Tween::Stop(pulse);
    engine::TweenArgs grow;
    grow.time = 0.2f;
    grow.ease = engine::EaseCurve::Linear;
    grow.ignoreTimeScale = true;
    engine::Tween::ScaleTo(pulse, {1.1f, 1.1f, 1.1f}, std::move(grow));
    co_await engine::WaitForSecondsRealtime(0.2f);
    // The ring may have been destroyed during the wait, so it is fetched again.
    if (!countDown) co_return;
    pulse = countDown->sceneObject();
    engine::Tween::Stop(pulse);
    engine::TweenArgs shrink;
    shrink.time = 0.2f;
    shrink.ease = engine::EaseCurve::Linear;
    shrink.ignoreTimeScale = true;
    engine::Tween::ScaleTo(pulse, {1, 1, 1}, std::move(shrink));
}

void ContinuePanel::Update() {
    if (!bg || !bg->activeInHierarchy() || !showAdButton) return;
    AdManager* ads = AdManager::Instance();
    // Asked again each frame while the backdrop is visible, because a video can become available
    // or run out during the countdown.
    showAdButton->interactable = ads && ads->HasRewardedVideo();
}

void ContinuePanel::ContinueButtonPressed() {
    // One video at a time: a press while one shows (or is being answered) is ignored.
    if (isAdInProgress) return;
    if (grantsInEditor) {
        OnVideoWatched(true);
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->HasRewardedVideo()) return;
    // Set before the video is requested, so that a callback arriving at once isn't overwritten.
    // Within this class only the two callbacks clear it, and the countdown stands still until one
    // of them does.
    isAdInProgress = true;
    Analytics::SendDesignEvent(analytics_ids::ReliveAdClick);
    engine::Ref<ContinuePanel> self = this;
    ads->ShowRewardedVideo(
        [self](bool complete) {
            if (self) self->OnVideoWatched(complete);
        },
        [self] {
            if (self) self->OnVideoFailedToShow();
        });
}

// A video broken off early grants nothing: the countdown resumes with the time that was left, and
// the player may try again or decline.
void ContinuePanel::OnVideoWatched(bool complete) {
    isAdInProgress = false;
    if (complete) {
        AdFinished();
        Analytics::SendDesignEvent(analytics_ids::ReliveAdEnd);
    }
}

void ContinuePanel::OnVideoFailedToShow() {
    isAdInProgress = false;
}

void ContinuePanel::AdFinished() {
    SoundManager::PlaySound(AudioTypes::HappySuccess);
    willContinue_ = true;
    isCountdownEnded = true;
}

void ContinuePanel::NoThanksButtonPressed() {
    if (isAdInProgress) return;
    // Once the continue is granted, a late press on decline changes nothing.
    if (!willContinue_) isCountdownEnded = true;
}

void ContinuePanel::ResetImages() {
    if (engine::CanvasGroup* group = cg()) {
        group->alpha = 0;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

}  // namespace lumen

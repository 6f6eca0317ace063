#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/signal.h"
#include "platform/services/ad_mediation.h"
#include "toolkit/scene_singleton.h"

namespace engine {
struct Application;
class Settings;
}  // namespace engine

namespace lumen {

// What the ad manager talks to; the scene hands it over. None of it is owned. Without a
// mediation no ad is ever ready.
struct AdContext {
    engine::AdMediation* mediation = nullptr;
    const engine::Application* application = nullptr;  // platform, editor
    const engine::Settings* settings = nullptr;        // the mediation app keys
};

// The game's only door to advertising. Turns the mediation's events into flags and answers
// each rewarded-video request exactly once, on a frame after the event that decided it.
class AdManager : public SceneSingleton<AdManager> {
  public:
    using RewardedVideoStatusHandler = std::function<void(bool ready)>;

    explicit AdManager(AdContext context);

    bool loaded = false;
    float reloadInterstitialPlease = 0;  // seconds; > 0: reload that much later
    bool callInterstitialCallbackPlease = false;
    int changeRVStatusPlease = 0;  // 1 became available, -1 unavailable, 0 nothing
    int rvClosed = 0;              // 0 open or handled, 2 just closed, 1 waiting for a reward
    bool rvRewarded = false;
    bool fetchingIntertitial = false;
    std::function<void()> interstitialCallback;
    bool hasRV = false;
    std::function<void(bool)> rewardedVideoCallback;
    std::function<void()> rewardedVideoFailedToShowCallback;
    // Raised on the main loop when a video became available (true) or unavailable.
    engine::Signal<bool> onRewardedVideoStatus;
    float checkTime = 0;  // real seconds since the last availability poll

    // Interstitial pacing: nothing in the game shows interstitials, the values are kept.
    bool isFirst = true;
    float lastInterstitialTime = 0;  // game seconds since start
    int lastInterstitialGame = 0;
    int currentGame = 0;

    // True in the desktop editor on Windows; otherwise loaded and a video known ready.
    bool HasRewardedVideo() const;
    // Asks for a rewarded video. `callback` gets exactly one answer on a later frame (true:
    // watched to its reward, already counted in showVideoAd), unless the video cannot be
    // shown: then only `onFailedToShow` runs. Without a ready video it answers false inside
    // this call.
    void ShowRewardedVideo(std::function<void(bool)> callback,
                           std::function<void()> onFailedToShow);
    bool HasInterstitial() const;
    void LoadInterstitial();
    // LoadInterstitial after `inTime` seconds of game time, or now when inTime <= 0.
    void RetryLoadInterstitial(float inTime);
    // Shows a ready interstitial; `callback` runs on the first frame after it closes, or at
    // once when none is ready.
    void ShowInterstitial(std::function<void()> callback);
    // The false answer of a video closed without its reward.
    void DidNotCompleteRewardedVideo();

    // The mediation's event handlers (subscribed by Load).
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const engine::AdError& error);
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent(const engine::AdError& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdClosedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdRewardedEvent(const engine::AdPlacement& placement);
    void RewardedVideoShowFailedEvent(const engine::AdError& error);
    void RewardedVideoClickedEvent(const engine::AdPlacement& placement);
    void RewardedVideoShowShowSucceededEvent();

  protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

  private:
    // Starts the service and subscribes the handlers; once, at the component's start.
    void Load();
    void Grant();
    bool InWindowsEditor() const;
    void NotePacing();
    engine::Routine DidNotCompleteLater();

    AdContext context_;
    std::vector<engine::Subscription> subscriptions_;
    engine::RoutineHandle didNotComplete_;
};

}  // namespace lumen

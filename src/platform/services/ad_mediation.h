#pragma once

#include <string>

#include "platform/core/signal.h"

namespace engine {

// Why an ad did not load or show, as the mediation describes it.
struct AdError {
    int code = 0;
    std::string description;
};

// Where a rewarded video was shown and what it pays (the mediation's own placement).
struct AdPlacement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;
};

// What the mediation reports, in the order the ad manager subscribes to it. Every event is
// raised on the main loop, from a call into the mediation or from its per-frame Update.
struct AdEvents {
    Signal<> interstitialReady;
    Signal<const AdError&> interstitialLoadFailed;
    Signal<> interstitialShown;
    Signal<const AdError&> interstitialShowFailed;
    Signal<> interstitialClicked;
    Signal<> interstitialClosed;
    Signal<> rewardedClosed;
    Signal<bool> rewardedAvailabilityChanged;  // true: a video is ready
    Signal<const AdPlacement&> rewardedRewarded;
    Signal<const AdError&> rewardedShowFailed;
    Signal<const AdPlacement&> rewardedClicked;
    Signal<> rewardedOpened;
};

// An ad mediation service: rewarded videos, which it keeps loaded by itself once
// initialised, and interstitials, loaded on request. Results come only through events().
class AdMediation {
  public:
    virtual ~AdMediation() = default;

    // A diagnostic of the integration; writes to the log only.
    virtual void ValidateIntegration() = 0;
    // Starts the service with the platform's app key (never logged) and starts loading
    // rewarded videos.
    virtual void Init(const std::string& appKey) = 0;
    virtual bool initialized() const = 0;
    virtual void SetTrackNetworkState(bool track) = 0;
    // The application was paused (true) or resumed.
    virtual void SetPaused(bool paused) = 0;

    // Asks for another rewarded video now (after a failed load, say); availability is
    // reported through rewardedAvailabilityChanged.
    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    // Plays a video: opened, then rewarded and closed in either order, or show failed.
    virtual void ShowRewardedVideo() = 0;

    // Loading ends with interstitialReady or interstitialLoadFailed.
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    // Shown then closed, or show failed.
    virtual void ShowInterstitial() = 0;

    // Moves the service's own timers along by real seconds; once per frame.
    virtual void Update(float unscaledDt) {}

    AdEvents& events() { return events_; }

  private:
    AdEvents events_;
};

}  // namespace engine

/*
 * Shows rewarded videos and interstitials through an ad mediation and reports the outcome to the
 * callers' callbacks. Load, run from Start, starts the mediation and subscribes the handlers;
 * until it sets loaded, requests are turned down. Handlers for closes, rewards and failed loads
 * set flags, which Update reads on a later frame to run callbacks, schedule reloads and settle a
 * rewarded video. A rewarded video that fails to show is the exception: its handler calls back
 * directly. One rewarded and one interstitial callback are held at a time, and each is taken out
 * of its member before it runs.
 */
#include "services/ad_manager.h"

#include "data/data_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/application.h"
#include "platform/store/settings.h"

namespace lumen {

namespace {

constexpr float kPollSeconds = 15;
// A reward can be reported after the video has closed, so a close without one waits this long
// before it counts as a no.
constexpr float kLateRewardSeconds = 1;
constexpr float kReloadAfterLoadFailure = 2;

void LogAds(const std::string& text) {
    engine::Log::Info("(ADS) " + text);
}

}  // namespace

AdManager::AdManager(AdContext context) : context_(context) {}

bool AdManager::InWindowsEditor() const {
    return context_.application &&
           context_.application->platform == engine::RuntimePlatform::WindowsEditor;
}

bool AdManager::HasRewardedVideo() const {
    if (InWindowsEditor()) return true;
    return loaded && hasRV;
}

void AdManager::ShowRewardedVideo(std::function<void(bool)> callback,
                                  std::function<void()> onFailedToShow) {
    rewardedVideoFailedToShowCallback = std::move(onFailedToShow);
    // A request without a callback is passed on even when hasRV is false, as nobody waits for an
    // answer. In the Windows editor hasRV is not consulted either.
    if (loaded && (InWindowsEditor() || !callback || hasRV)) {
        // A false answer still pending for the previous video would otherwise land on
        // this request.
        if (didNotComplete_) {
            StopCoroutine(didNotComplete_);
            didNotComplete_ = {};
        }
        // The ready video is used up by this request; a later poll or availability event can set
        // the flag again. The two fields below are reset so that a close or reward already noted
        // for an earlier video does not settle this one.
        hasRV = false;
        rvClosed = 0;
        rvRewarded = false;
        rewardedVideoCallback = std::move(callback);
        context_.mediation->ShowRewardedVideo();
        return;
    }
    if (callback) callback(false);
}

bool AdManager::HasInterstitial() const {
    return loaded && context_.mediation->IsInterstitialReady();
}

void AdManager::LoadInterstitial() {
    // One load at a time: the flag set below is cleared by the ready event or the load-failed
    // event.
    if (!loaded || fetchingIntertitial) return;
    LogAds("Loading interstitial");
    context_.mediation->LoadInterstitial();
    fetchingIntertitial = true;
}

void AdManager::RetryLoadInterstitial(float inTime) {
    if (inTime > 0) {
        Invoke([this] { LoadInterstitial(); }, inTime);
    } else {
        LoadInterstitial();
    }
}

void AdManager::ShowInterstitial(std::function<void()> callback) {
    LogAds("ShowInterstitial");
    if (HasInterstitial()) {
        interstitialCallback = std::move(callback);
        engine::Log::Info("---------- SHOWING INTERSTITIAL ----------");
        context_.mediation->ShowInterstitial();
        return;
    }
    if (callback) callback();
}

void AdManager::DidNotCompleteRewardedVideo() {
    if (rewardedVideoCallback) {
        auto callback = std::move(rewardedVideoCallback);
        rewardedVideoCallback = nullptr;
        callback(false);
    }
    rewardedVideoFailedToShowCallback = nullptr;
}

void AdManager::Start() {
    Load();
}

void AdManager::Load() {
    if (loaded) return;
    LogAds("Initializing");
    engine::AdMediation* ads = context_.mediation;
    // Returning here leaves loaded false, which is why ShowRewardedVideo and the interstitial
    // methods can use the pointer unchecked once they have tested that flag.
    if (!ads) {
        engine::Log::Warning("(ADS) No ad mediation: rewarded videos stay unavailable");
        return;
    }
    const bool ios = context_.application &&
                     context_.application->platform == engine::RuntimePlatform::IPhonePlayer;
    const engine::Settings fallback;
    const engine::Settings& settings = context_.settings ? *context_.settings : fallback;
    if (ios) {
        ads->Init(settings.String(engine::setting::kAdAppKeyIos));
    } else {
        ads->ValidateIntegration();
        ads->Init(settings.String(engine::setting::kAdAppKeyAndroid));
    }
    ads->SetTrackNetworkState(true);
    // The mediation raises its events on the main loop by itself; it needs no dispatch
    // object in the scene.

    engine::AdEvents& e = ads->events();
    subscriptions_.push_back(e.interstitialReady.Subscribe([this] { InterstitialAdReadyEvent(); }));
    subscriptions_.push_back(e.interstitialLoadFailed.Subscribe(
        [this](const engine::AdError& err) { InterstitialAdLoadFailedEvent(err); }));
    subscriptions_.push_back(
        e.interstitialShown.Subscribe([this] { InterstitialAdShowSucceededEvent(); }));
    subscriptions_.push_back(e.interstitialShowFailed.Subscribe(
        [this](const engine::AdError& err) { InterstitialAdShowFailedEvent(err); }));
    subscriptions_.push_back(
        e.interstitialClicked.Subscribe([this] { InterstitialAdClickedEvent(); }));
    subscriptions_.push_back(
        e.interstitialClosed.Subscribe([this] { InterstitialAdClosedEvent(); }));
    subscriptions_.push_back(e.rewardedClosed.Subscribe([this] { RewardedVideoAdClosedEvent(); }));
    subscriptions_.push_back(e.rewardedAvailabilityChanged.Subscribe(
        [this](bool available) { RewardedVideoAvailabilityChangedEvent(available); }));
    subscriptions_.push_back(e.rewardedRewarded.Subscribe(
        [this](const engine::AdPlacement& p) { RewardedVideoAdRewardedEvent(p); }));
    subscriptions_.push_back(e.rewardedShowFailed.Subscribe(
        [this](const engine::AdError& err) { RewardedVideoShowFailedEvent(err); }));
    subscriptions_.push_back(e.rewardedClicked.Subscribe(
        [this](const engine::AdPlacement& p) { RewardedVideoClickedEvent(p); }));
    subscriptions_.push_back(
        e.rewardedOpened.Subscribe([this] { RewardedVideoShowShowSucceededEvent(); }));

    // Set before the first load, since LoadInterstitial returns at once while it is false.
    loaded = true;
    LoadInterstitial();
}

void AdManager::Update() {
    // Unscaled time keeps the poll going when the game's time scale is 0.
    checkTime += engine::Time::unscaledDeltaTime();
    if (checkTime > kPollSeconds) {
        if (context_.mediation) hasRV = context_.mediation->IsRewardedVideoAvailable();
        checkTime = 0;
    }

    if (reloadInterstitialPlease > 0) {
        // A failed load sets 2, so the next frame schedules a load 2 seconds later; the reset
        // below makes that happen once per failure.
        RetryLoadInterstitial(reloadInterstitialPlease);
        reloadInterstitialPlease = 0;
    }

    if (callInterstitialCallbackPlease) {
        if (interstitialCallback) {
            auto callback = std::move(interstitialCallback);
            interstitialCallback = nullptr;
            callback();
        }
        callInterstitialCallbackPlease = false;
    }

    // Several changes between two frames end as one signal carrying the last: 1 then -1 emits
    // false.
    if (changeRVStatusPlease != 0) {
        if (!onRewardedVideoStatus.empty()) onRewardedVideoStatus.Emit(changeRVStatusPlease == 1);
        changeRVStatusPlease = 0;
    }

    // Close and reward may come in either order. If both are in by this frame, rvClosed is 2 with
    // a reward and it is granted now. If only the close is in, 2 becomes 1 and the one-second wait
    // starts; a reward 0.4 seconds later stops the wait and is granted, while no reward lets the
    // wait end in a false answer. A reward with no close yet leaves rvClosed at 0 and is held
    // until the close.
    if (rvClosed == 2 && rvRewarded) {
        rvRewarded = false;
        rvClosed = 0;
        Grant();
    } else if (rvClosed == 2) {
        rvClosed = 1;
        didNotComplete_ = StartCoroutine(DidNotCompleteLater());
    } else if (rvClosed == 1 && rvRewarded) {
        rvRewarded = false;
        rvClosed = 0;
        if (didNotComplete_) {
            StopCoroutine(didNotComplete_);
            didNotComplete_ = {};
        }
        Grant();
    }
}

engine::Routine AdManager::DidNotCompleteLater() {
    co_await engine::WaitForSeconds(kLateRewardSeconds);
    // Cleared before the answer, so that a ShowRewardedVideo called from the callback does not
    // stop the coroutine it is running in.
    didNotComplete_ = {};
    DidNotCompleteRewardedVideo();
}

// Gives the true answer and counts it first, so the callback sees the raised showVideoAd. With no
// callback held, as when the false answer has already gone out, nothing is counted.
void AdManager::Grant() {
    if (rewardedVideoCallback) {
        if (DataManager* data = DataManager::Instance()) data->userData.showVideoAd += 1;
        auto callback = std::move(rewardedVideoCallback);
        rewardedVideoCallback = nullptr;
        callback(true);
    }
    rewardedVideoFailedToShowCallback = nullptr;
}

void AdManager::OnApplicationPause(bool paused) {
    if (loaded && context_.mediation) context_.mediation->SetPaused(paused);
}

// Called when either kind of ad opens or closes and when a reward arrives, so both kinds move the
// same pacing values.
void AdManager::NotePacing() {
    lastInterstitialTime = engine::Time::time();
    lastInterstitialGame = currentGame;
}

void AdManager::InterstitialAdReadyEvent() {
    LogAds("Interstitial loaded");
    fetchingIntertitial = false;
}

void AdManager::InterstitialAdLoadFailedEvent(const engine::AdError& error) {
    LogAds("Interstitial failed to load");
    LogAds(error.description);
    fetchingIntertitial = false;
    reloadInterstitialPlease = kReloadAfterLoadFailure;
}

void AdManager::InterstitialAdShowSucceededEvent() {
    LogAds("Interstitial shown");
    NotePacing();
}

void AdManager::InterstitialAdShowFailedEvent(const engine::AdError& error) {
    LogAds("Interstitial failed to show");
    LogAds(error.description);
    RetryLoadInterstitial(0);
}

void AdManager::InterstitialAdClickedEvent() {
    LogAds("Interstitial clicked");
}

void AdManager::InterstitialAdClosedEvent() {
    LogAds("Interstitial closed");
    NotePacing();
    callInterstitialCallbackPlease = true;
    RetryLoadInterstitial(0);
}

void AdManager::RewardedVideoAdClosedEvent() {
    NotePacing();
    rvClosed = 2;
}

void AdManager::RewardedVideoAvailabilityChangedEvent(bool available) {
    changeRVStatusPlease = available ? 1 : -1;
    // The query, not the event, says what is there now.
    hasRV = context_.mediation && context_.mediation->IsRewardedVideoAvailable();
}

void AdManager::RewardedVideoAdRewardedEvent(const engine::AdPlacement&) {
    NotePacing();
    rvRewarded = true;
}

void AdManager::RewardedVideoShowFailedEvent(const engine::AdError& error) {
    LogAds("Rewarded video failed to show");
    LogAds(error.description);
    // Dropped unanswered, so a failed show reaches the caller through the failure callback alone.
    rewardedVideoCallback = nullptr;
    if (rewardedVideoFailedToShowCallback) {
        auto callback = std::move(rewardedVideoFailedToShowCallback);
        rewardedVideoFailedToShowCallback = nullptr;
        callback();
    }
}

void AdManager::RewardedVideoClickedEvent(const engine::AdPlacement&) {
    LogAds("Rewarded clicked");
}

void AdManager::RewardedVideoShowShowSucceededEvent() {
    LogAds("Rewarded video shown");
    NotePacing();
}

}  // namespace lumen

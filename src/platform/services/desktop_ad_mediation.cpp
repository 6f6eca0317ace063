/*
 * Simulates an ad service on the desktop with timers instead of a network. Loads count down in
 * Update and then make an ad available; showing one uses it up and opens the single showing slot
 * that both formats share. A presenter receives a handle to play the ad and reports back through
 * it; with no presenter, Update finishes the ad after its playing time. State and handles are tied
 * by the showing's id, so reports about an ended ad are ignored. Rewarded videos reload after each
 * showing, interstitials only on request.
 */
#include "platform/services/desktop_ad_mediation.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/log.h"
#include "platform/store/settings.h"

namespace engine {

namespace {

// The codes the common mediations use for these cases.
const AdError kNoFill{509, "No ads to show"};
const AdError kNotReady{520, "No ads to show: none is loaded"};
const AdError kBusy{526, "Another ad is on screen"};
const AdError kNotStarted{508, "The mediation has not been initialised"};

// "4", "2.5", "0.25": read by people in the log, so no trailing zeros.
std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

}  // namespace

DesktopAdOptions DesktopAdOptions::FromSettings(const Settings& settings) {
    DesktopAdOptions o;
    // Negative settings become 0. A negative delay would otherwise look like "not loading" in the
    // countdown fields, and the load would never finish.
    o.videoSeconds = std::max(0.0f, settings.Float(setting::kAdVideoSeconds, o.videoSeconds));
    o.loadDelay = std::max(0.0f, settings.Float(setting::kAdLoadDelay, o.loadDelay));
    o.noFill = settings.Bool(setting::kAdNoFill, o.noFill);
    return o;
}

// Shared with every AdShowing handed out, which hold it weakly.
struct DesktopAdState {
    DesktopAdState(AdEvents& events, DesktopAdOptions options) : events(events), options(options) {}

    struct Showing {
        bool active = false;
        // Tells this showing from earlier ones in the same slot; handles carry a copy of it.
        unsigned id = 0;
        AdFormat format = AdFormat::RewardedVideo;
        // Set once the reward has been raised, so a second completion pays nothing.
        bool paid = false;
        bool presented = false;  // an overlay plays it; else the unseen timer below
        float elapsed = 0;
    };

    AdEvents& events;
    DesktopAdOptions options;
    Signal<AdShowing> presenters;
    // Weak, because a strong pointer to itself would keep the state alive for ever. Begin copies
    // it into the handles.
    std::weak_ptr<DesktopAdState> self;

    bool initialized = false;
    bool paused = false;
    bool rewardedAvailable = false;
    float rewardedLoadLeft = -1;  // below 0: not loading
    bool interstitialReady = false;
    float interstitialLoadLeft = -1;
    Showing showing;
    unsigned lastId = 0;

    bool Live(unsigned id) const { return showing.active && showing.id == id; }

    void StartRewardedLoad() {
        // Does nothing while a video is ready or loading, so repeated requests never restart the
        // countdown. A delay of 0 still counts as loading and ends in the next Update.
        if (!rewardedAvailable && rewardedLoadLeft < 0) rewardedLoadLeft = options.loadDelay;
    }

    void Begin(AdFormat format) {
        // Overwrites the whole slot, so callers first check that no showing is active. The new id
        // makes older handles stale.
        showing = Showing{true, ++lastId, format, false, false, 0};
        const AdShowing handle(self, showing.id, format, options.videoSeconds);
        if (format == AdFormat::RewardedVideo) {
            events.rewardedOpened.Emit();
        } else {
            // Listeners hear of the opening before a presenter gets the handle, and may already
            // have ended the showing by the time this returns.
            events.interstitialShown.Emit();
        }
        // The overlay may end the showing at once (a failure); only a live one is its.
        if (Live(handle.id_)) showing.presented = presenters.EmitToNewest(handle);
    }

    void Complete(unsigned id) {
        // The reward needs a live showing, so a completion reported after Close or Fail is
        // dropped.
        if (!Live(id) || showing.format != AdFormat::RewardedVideo || showing.paid) return;
        showing.paid = true;
        events.rewardedRewarded.Emit(AdPlacement{});
    }

    void Click(unsigned id) {
        if (!Live(id)) return;
        if (showing.format == AdFormat::RewardedVideo) {
            events.rewardedClicked.Emit(AdPlacement{});
        } else {
            events.interstitialClicked.Emit();
        }
    }

    void Close(unsigned id) {
        if (!Live(id)) return;
        const AdFormat format = showing.format;
        // The slot is freed before the event goes out, so a listener may show the next ad from
        // inside its handler.
        showing.active = false;
        if (format == AdFormat::RewardedVideo) {
            // Started before the event, so a load request from a closed handler finds one already
            // running.
            StartRewardedLoad();
            events.rewardedClosed.Emit();
        } else {
            events.interstitialClosed.Emit();
        }
    }

    void Fail(unsigned id, const std::string& why) {
        if (!Live(id)) return;
        const AdFormat format = showing.format;
        showing.active = false;
        // A failed showing raises no closed event; the presenter's reason travels as the
        // description.
        const AdError error{520, why};
        if (format == AdFormat::RewardedVideo) {
            StartRewardedLoad();
            events.rewardedShowFailed.Emit(error);
        } else {
            events.interstitialShowFailed.Emit(error);
        }
    }

    void Update(float dt) {
        if (rewardedLoadLeft >= 0) {
            // With a delay of 2 s and steps of 0.5 s the video becomes ready in the fourth call.
            rewardedLoadLeft -= dt;
            if (rewardedLoadLeft <= 0) {
                rewardedLoadLeft = -1;
                // No fill leaves the video unavailable, as it was; nothing to report.
                if (!options.noFill) {
                    rewardedAvailable = true;
                    events.rewardedAvailabilityChanged.Emit(true);
                }
            }
        }
        if (interstitialLoadLeft >= 0) {
            interstitialLoadLeft -= dt;
            if (interstitialLoadLeft <= 0) {
                // Back to "not loading" before the events, so a handler of the failure can request
                // another load at once.
                interstitialLoadLeft = -1;
                if (options.noFill) {
                    events.interstitialLoadFailed.Emit(kNoFill);
                } else {
                    interstitialReady = true;
                    events.interstitialReady.Emit();
                }
            }
        }
        // A presented ad is left to its presenter, which must close or fail it; until then the
        // slot stays taken.
        if (showing.active && !showing.presented) {
            showing.elapsed += dt;
            if (showing.elapsed >= options.videoSeconds) {
                // Copied because a reward listener may end this showing and start another; Close
                // then sees a stale id and leaves the new one alone.
                const unsigned id = showing.id;
                Complete(id);
                Close(id);
            }
        }
    }
};

bool AdShowing::live() const {
    // A handle may outlive the mediation; the lock then yields null and the handle reads as not
    // live. The reports below do nothing in that case.
    const auto state = state_.lock();
    return state && state->Live(id_);
}

void AdShowing::Completed() {
    if (auto state = state_.lock()) state->Complete(id_);
}

void AdShowing::Clicked() {
    if (auto state = state_.lock()) state->Click(id_);
}

void AdShowing::Closed() {
    if (auto state = state_.lock()) state->Close(id_);
}

void AdShowing::Failed(const std::string& why) {
    if (auto state = state_.lock()) state->Fail(id_, why);
}

DesktopAdMediation::DesktopAdMediation(DesktopAdOptions options)
    : state_(std::make_shared<DesktopAdState>(events(), options)) {
    // Possible only now: the shared pointer does not exist yet while the state's own constructor
    // runs.
    state_->self = state_;
}

DesktopAdMediation::~DesktopAdMediation() = default;

Subscription DesktopAdMediation::AttachPresenter(AdPresenter presenter) {
    return state_->presenters.Subscribe(std::move(presenter));
}

void DesktopAdMediation::ValidateIntegration() {
    Log::Info("(ADS) Desktop mediation: built-in video of " +
              Seconds(state_->options.videoSeconds) + " s, fills after " +
              Seconds(state_->options.loadDelay) + " s" +
              (state_->options.noFill ? ", no-fill mode" : ""));
}

void DesktopAdMediation::Init(const std::string& appKey) {
    if (state_->initialized) {
        Log::Warning("(ADS) Desktop mediation: already initialised");
        return;
    }
    // The key is a credential of the real mediation: it is checked, never printed.
    if (appKey.empty()) Log::Warning("(ADS) Desktop mediation: no app key set");
    // An empty key only warns, and loading starts all the same. Later calls return above without
    // touching a running load.
    state_->initialized = true;
    state_->StartRewardedLoad();
}

bool DesktopAdMediation::initialized() const {
    return state_->initialized;
}

void DesktopAdMediation::SetTrackNetworkState(bool) {}

void DesktopAdMediation::SetPaused(bool paused) {
    state_->paused = paused;
}

void DesktopAdMediation::LoadRewardedVideo() {
    if (state_->initialized) state_->StartRewardedLoad();
}

bool DesktopAdMediation::IsRewardedVideoAvailable() const {
    return state_->rewardedAvailable;
}

void DesktopAdMediation::ShowRewardedVideo() {
    DesktopAdState& s = *state_;
    // The first match decides: before Init the answer is 508, although no video is loaded either.
    const AdError* refusal = !s.initialized         ? &kNotStarted
                             : s.showing.active     ? &kBusy
                             : !s.rewardedAvailable ? &kNotReady
                                                    : nullptr;
    if (refusal) {
        s.events.rewardedShowFailed.Emit(*refusal);
        return;
    }
    // Used up before the showing begins, so listeners hear "unavailable" first and "opened"
    // second.
    s.rewardedAvailable = false;
    s.events.rewardedAvailabilityChanged.Emit(false);
    s.Begin(AdFormat::RewardedVideo);
}

void DesktopAdMediation::LoadInterstitial() {
    DesktopAdState& s = *state_;
    if (!s.initialized) {
        s.events.interstitialLoadFailed.Emit(kNotStarted);
        return;
    }
    // An ad already loaded or on its way makes the request a no-op, with no event of its own.
    if (s.interstitialReady || s.interstitialLoadLeft >= 0) return;
    s.interstitialLoadLeft = s.options.loadDelay;
}

bool DesktopAdMediation::IsInterstitialReady() const {
    return state_->interstitialReady;
}

void DesktopAdMediation::ShowInterstitial() {
    DesktopAdState& s = *state_;
    // Needs no check for Init: an interstitial becomes ready only through a load, which is refused
    // before Init, so the answer then is 520.
    const AdError* refusal = s.showing.active       ? &kBusy
                             : !s.interstitialReady ? &kNotReady
                                                    : nullptr;
    if (refusal) {
        s.events.interstitialShowFailed.Emit(*refusal);
        return;
    }
    s.interstitialReady = false;
    s.Begin(AdFormat::Interstitial);
}

void DesktopAdMediation::Update(float unscaledDt) {
    // Pausing freezes both load countdowns and the unseen playing time; they go on from the same
    // point afterwards. Steps of zero or less are skipped.
    if (!state_->paused && unscaledDt > 0) state_->Update(unscaledDt);
}

const DesktopAdOptions& DesktopAdMediation::options() const {
    return state_->options;
}

bool DesktopAdMediation::showing() const {
    return state_->showing.active;
}

}  // namespace engine

/*
 * Records calls as text and raises ad events on demand. Where an event goes with an availability
 * flag, the flag is written first, so a handler that queries availability during the event already
 * gets the new answer.
 */
#include "platform/services/fake_ad_mediation.h"

#include <algorithm>

namespace engine {

void FakeAdMediation::Init(const std::string& key) {
    calls.emplace_back("Init");
    appKey = key;
    ++initCount;
}

void FakeAdMediation::SetTrackNetworkState(bool track) {
    calls.push_back(std::string("SetTrackNetworkState(") + (track ? "true" : "false") + ")");
    trackNetworkState = track;
}

void FakeAdMediation::SetPaused(bool pause) {
    calls.push_back(std::string("SetPaused(") + (pause ? "true" : "false") + ")");
    paused = pause;
}

// The whole entry must match, argument included: after SetPaused(true), "SetPaused(true)" counts 1
// and "SetPaused" counts 0.
int FakeAdMediation::Count(std::string_view call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void FakeAdMediation::SetRewardedAvailable(bool available) {
    rewardedAvailable = available;
    events().rewardedAvailabilityChanged.Emit(available);
}

// Leaves rewardedAvailable as it was, unlike the interstitial failures, which clear their flag.
void FakeAdMediation::FireRewardedShowFailed(const std::string& description) {
    events().rewardedShowFailed.Emit(AdError{520, description});
}

void FakeAdMediation::FireInterstitialReady() {
    interstitialReady = true;
    events().interstitialReady.Emit();
}

void FakeAdMediation::FireInterstitialLoadFailed(const std::string& description) {
    interstitialReady = false;
    events().interstitialLoadFailed.Emit(AdError{509, description});
}

void FakeAdMediation::FireInterstitialShowFailed(const std::string& description) {
    interstitialReady = false;
    events().interstitialShowFailed.Emit(AdError{520, description});
}

void FakeAdMediation::FireInterstitialClosed() {
    interstitialReady = false;
    events().interstitialClosed.Emit();
}

}  // namespace engine

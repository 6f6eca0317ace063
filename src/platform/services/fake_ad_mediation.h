#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ad_mediation.h"

namespace engine {

// The mediation of tests: it records what it was asked and raises only the events a test
// fires, in whatever order the test chooses. Nothing happens by itself.
class FakeAdMediation : public AdMediation {
  public:
    void ValidateIntegration() override { calls.emplace_back("ValidateIntegration"); }
    void Init(const std::string& key) override;
    bool initialized() const override { return initCount > 0; }
    void SetTrackNetworkState(bool track) override;
    void SetPaused(bool paused) override;

    void LoadRewardedVideo() override { calls.emplace_back("LoadRewardedVideo"); }
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
    void ShowRewardedVideo() override { calls.emplace_back("ShowRewardedVideo"); }

    void LoadInterstitial() override { calls.emplace_back("LoadInterstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { calls.emplace_back("ShowInterstitial"); }

    // How many times the named call was made ("Init", "ShowRewardedVideo", ...).
    int Count(std::string_view call) const;

    // Scripted service behaviour. Each raises its event at once; the setters change what
    // the availability queries answer as well.
    void SetRewardedAvailable(bool available);  // also raises availability changed
    void FireRewardedOpened() { events().rewardedOpened.Emit(); }
    void FireRewardedClosed() { events().rewardedClosed.Emit(); }
    void FireRewarded(const AdPlacement& placement = {}) {
        events().rewardedRewarded.Emit(placement);
    }
    void FireRewardedClicked(const AdPlacement& placement = {}) {
        events().rewardedClicked.Emit(placement);
    }
    void FireRewardedShowFailed(const std::string& description);
    void FireInterstitialReady();  // also makes IsInterstitialReady true
    void FireInterstitialLoadFailed(const std::string& description);
    void FireInterstitialShown() { events().interstitialShown.Emit(); }
    void FireInterstitialShowFailed(const std::string& description);
    void FireInterstitialClicked() { events().interstitialClicked.Emit(); }
    void FireInterstitialClosed();  // also makes IsInterstitialReady false

    // Every call in order; Init, SetTrackNetworkState and SetPaused as "Init",
    // "SetTrackNetworkState(true)", "SetPaused(false)".
    std::vector<std::string> calls;
    std::string appKey;
    int initCount = 0;
    bool trackNetworkState = false;
    bool paused = false;
    bool rewardedAvailable = false;
    bool interstitialReady = false;
};

}  // namespace engine

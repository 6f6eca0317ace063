#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ad_mediation.h"

namespace engine {

class Settings;

enum class AdFormat { RewardedVideo, Interstitial };

// The desktop stand-in's knobs (settings adVideoSeconds, adLoadDelay, adNoFill).
struct DesktopAdOptions {
    float videoSeconds = 4;  // length of the built-in "video"
    float loadDelay = 2;     // real seconds from a load request to a filled ad
    bool noFill = false;     // loads never fill: no video ever becomes available

    static DesktopAdOptions FromSettings(const Settings& settings);
};

struct DesktopAdState;

// One ad on screen, handed to the overlay that plays it. The overlay reports back through
// it; a report after the showing ended, or after the mediation is gone, is ignored, so the
// overlay may keep a copy as long as it likes.
class AdShowing {
  public:
    AdFormat format() const { return format_; }
    float videoSeconds() const { return videoSeconds_; }
    // True until Closed or Failed ended the showing.
    bool live() const;

    // The video played to its end: a rewarded video pays its reward (once).
    void Completed();
    void Clicked();
    // The player closed the ad; ends the showing.
    void Closed();
    // The ad could not be shown after all; ends the showing.
    void Failed(const std::string& why);

  private:
    friend struct DesktopAdState;
    AdShowing(std::weak_ptr<DesktopAdState> state, unsigned id, AdFormat format, float seconds)
        : state_(std::move(state)), id_(id), format_(format), videoSeconds_(seconds) {}

    std::weak_ptr<DesktopAdState> state_;
    unsigned id_;
    AdFormat format_;
    float videoSeconds_;
};

// Shows the full-screen overlay of one ad (built by the UI).
using AdPresenter = std::function<void(AdShowing showing)>;

// The desktop mediation: ads fill after a load delay (never, in no-fill mode) and play as a
// full-screen overlay of a few seconds. Without an attached presenter (headless runs, plain
// tests) a shown ad is watched to its end unseen: after videoSeconds of real time it
// completes and closes. Timers run in Update and stand still while paused.
class DesktopAdMediation : public AdMediation {
  public:
    explicit DesktopAdMediation(DesktopAdOptions options = {});
    ~DesktopAdMediation() override;

    // The newest attached presenter plays every ad while its token lives.
    [[nodiscard]] Subscription AttachPresenter(AdPresenter presenter);

    void ValidateIntegration() override;
    void Init(const std::string& appKey) override;
    bool initialized() const override;
    void SetTrackNetworkState(bool track) override;
    void SetPaused(bool paused) override;

    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;

    void Update(float unscaledDt) override;

    const DesktopAdOptions& options() const;
    // An ad is on screen.
    bool showing() const;

  private:
    std::shared_ptr<DesktopAdState> state_;
};

}  // namespace engine

/*
 * Drives the desktop ad mediation and its scripted fake through the events they share, and checks
 * the order of those events as well as the state queries. A test subscribes a tape to a mediation,
 * calls it, moves its clock by hand with Advance, then compares the words heard since the last
 * look. Nothing sleeps, because loading and playback progress through Update. With a presenter
 * attached, playback is steered through the AdShowing handles it receives instead of by time.
 * Tapes and presenter tokens hold live subscriptions and are declared after the mediation they
 * listen to.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/desktop_ad_mediation.h"
#include "platform/services/fake_ad_mediation.h"
#include "platform/store/settings.h"

namespace engine {
namespace {

// Writes every event of a mediation as a word, in order.
class EventTape {
  public:
    // The callbacks capture this, so a tape must stay where it was built while subscribed; copying
    // or moving it would leave them writing to the old object.
    explicit EventTape(AdMediation& ads) {
        AdEvents& e = ads.events();
        Add(e.interstitialReady, "iReady");
        tokens_.push_back(e.interstitialLoadFailed.Subscribe(
            [this](const AdError& err) { words.push_back("iLoadFailed:" + err.description); }));
        Add(e.interstitialShown, "iShown");
        tokens_.push_back(e.interstitialShowFailed.Subscribe(
            [this](const AdError& err) { words.push_back("iShowFailed:" + err.description); }));
        Add(e.interstitialClicked, "iClicked");
        Add(e.interstitialClosed, "iClosed");
        Add(e.rewardedClosed, "closed");
        tokens_.push_back(e.rewardedAvailabilityChanged.Subscribe(
            [this](bool ready) { words.push_back(ready ? "available" : "unavailable"); }));
        tokens_.push_back(e.rewardedRewarded.Subscribe(
            [this](const AdPlacement&) { words.push_back("rewarded"); }));
        tokens_.push_back(e.rewardedShowFailed.Subscribe(
            [this](const AdError& err) { words.push_back("showFailed:" + err.description); }));
        tokens_.push_back(e.rewardedClicked.Subscribe(
            [this](const AdPlacement&) { words.push_back("clicked"); }));
        Add(e.rewardedOpened, "opened");
    }

    // Hands the words over and leaves an empty list, so the next comparison starts from this
    // point.
    std::vector<std::string> Take() { return std::exchange(words, {}); }
    std::vector<std::string> words;

  private:
    // The word is captured by value because the callback runs long after this argument is gone.
    void Add(Signal<>& signal, std::string word) {
        tokens_.push_back(signal.Subscribe([this, word] { words.push_back(word); }));
    }
    // Keeps the subscriptions alive; being declared after words, the tokens are destroyed first,
    // while the list they write to still exists.
    std::vector<Subscription> tokens_;
};

using Words = std::vector<std::string>;

// Feeds whole steps, so a duration is rounded up to the next step: 2.05 s at 0.1 gives 21 updates,
// or 2.1 s. The small tolerance keeps float drift from adding a step when seconds is an exact
// multiple, so 0.2 s gives two updates.
void Advance(AdMediation& ads, float seconds, float step = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) ads.Update(step);
}

TEST(DesktopAds, AVideoFillsAfterTheLoadDelayAndPlaysUnseenWithoutAnOverlay) {
    DesktopAdMediation ads({.videoSeconds = 3, .loadDelay = 2, .noFill = false});
    EventTape tape(ads);
    ads.ShowRewardedVideo();  // before Init
    EXPECT_EQ(tape.Take().size(), 1u);

    ads.Init("5f1e0c3d");
    // 19 updates reach 1.9 s of the 2 s load delay; the two further ones below carry it to 2.1 s.
    Advance(ads, 1.9f);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo();
    EXPECT_EQ(tape.Take(), Words{"showFailed:No ads to show: none is loaded"});
    Advance(ads, 0.2f);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(tape.Take(), Words{"available"});

    ads.ShowRewardedVideo();
    EXPECT_TRUE(ads.showing());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(tape.Take(), (Words{"unavailable", "opened"}));
    // 2.9 s of a 3 s video: neither the reward nor the close may come early.
    Advance(ads, 2.9f);
    EXPECT_TRUE(tape.Take().empty());
    Advance(ads, 0.2f);
    EXPECT_EQ(tape.Take(), (Words{"rewarded", "closed"}));
    EXPECT_FALSE(ads.showing());
    // The next video loads by itself.
    Advance(ads, 2.1f);
    EXPECT_EQ(tape.Take(), Words{"available"});
}

TEST(DesktopAds, TheOverlayDecidesRewardAndCloseAndStaleReportsAreIgnored) {
    DesktopAdMediation ads({.videoSeconds = 3, .loadDelay = 0, .noFill = false});
    EventTape tape(ads);
    std::vector<AdShowing> shown;
    Subscription overlay = ads.AttachPresenter([&](AdShowing s) { shown.push_back(s); });
    ads.Init("k");
    // With no load delay one update fills the first video; its word is thrown away so that the
    // comparison below starts at the show.
    Advance(ads, 0.1f);
    tape.Take();

    // Closed early: no reward, and time alone ends nothing while an overlay plays it.
    ads.ShowRewardedVideo();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].format(), AdFormat::RewardedVideo);
    EXPECT_EQ(shown[0].videoSeconds(), 3.0f);
    Advance(ads, 10);
    EXPECT_TRUE(shown[0].live());
    shown[0].Clicked();
    shown[0].Closed();
    shown[0].Completed();  // after the end: ignored
    shown[0].Closed();
    EXPECT_FALSE(shown[0].live());
    Advance(ads, 0.1f);  // the next video loads in the frame after the close
    EXPECT_EQ(tape.Take(), (Words{"unavailable", "opened", "clicked", "closed", "available"}));

    // Watched to the end: one reward however often the overlay says so.
    ads.ShowRewardedVideo();
    ASSERT_EQ(shown.size(), 2u);
    shown[1].Completed();
    shown[1].Completed();
    shown[0].Closed();  // the older showing cannot end this one
    EXPECT_TRUE(ads.showing());
    shown[1].Closed();
    Advance(ads, 0.1f);
    EXPECT_EQ(tape.Take(), (Words{"unavailable", "opened", "rewarded", "closed", "available"}));

    // An overlay that cannot show reports a show failure.
    ads.ShowRewardedVideo();
    // A failure ends the showing by itself: no closed event follows it.
    shown.back().Failed("no window");
    EXPECT_EQ(tape.Take(), (Words{"unavailable", "opened", "showFailed:no window"}));
    EXPECT_FALSE(ads.showing());

    // Without its overlay the mediation plays unseen again; a showing outliving its
    // mediation does nothing.
    overlay.Reset();
    // Only a placeholder value; the presenter below replaces it with a showing of the inner
    // mediation.
    AdShowing orphan = shown.back();
    {
        DesktopAdMediation other({.videoSeconds = 1, .loadDelay = 0, .noFill = false});
        Subscription o = other.AttachPresenter([&](AdShowing s) { orphan = s; });
        other.Init("k");
        other.Update(0.1f);
        other.ShowRewardedVideo();
    }
    // The handle can still be asked and called after the mediation it came from is destroyed at
    // the end of the block.
    EXPECT_FALSE(orphan.live());
    orphan.Completed();
    orphan.Closed();
}

TEST(DesktopAds, InterstitialsLoadOnRequestAndNoFillNeverFills) {
    DesktopAdMediation ads({.videoSeconds = 1, .loadDelay = 2, .noFill = false});
    EventTape tape(ads);
    ads.Init("k");
    ads.ShowInterstitial();
    ads.LoadInterstitial();
    ads.LoadInterstitial();  // one load at a time
    Advance(ads, 2.05f);
    EXPECT_TRUE(ads.IsInterstitialReady());
    // The rewarded video filled in the same time; one interstitial load answered.
    EXPECT_EQ(tape.Take(),
              (Words{"iShowFailed:No ads to show: none is loaded", "available", "iReady"}));
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.IsInterstitialReady());
    // The video itself is loaded by now; it is refused because the interstitial still occupies the
    // screen.
    ads.ShowRewardedVideo();  // one ad on screen at a time
    Advance(ads, 1.05f);
    EXPECT_EQ(tape.Take(), (Words{"iShown", "showFailed:Another ad is on screen", "iClosed"}));

    DesktopAdMediation dry({.videoSeconds = 1, .loadDelay = 1, .noFill = true});
    EventTape dryTape(dry);
    dry.Init("k");
    dry.LoadInterstitial();
    // 30 times the load delay: the requested interstitial reports one failure, while the missing
    // rewarded video is never announced.
    Advance(dry, 30);
    EXPECT_FALSE(dry.IsRewardedVideoAvailable());
    EXPECT_FALSE(dry.IsInterstitialReady());
    EXPECT_EQ(dryTape.Take(), Words{"iLoadFailed:No ads to show"});
}

TEST(DesktopAds, PauseStopsTheClocks) {
    DesktopAdMediation ads({.videoSeconds = 1, .loadDelay = 1, .noFill = false});
    ads.Init("k");
    ads.SetPaused(true);
    // These 5 s must not count towards the 1 s load delay, or the video would already be available
    // while paused.
    Advance(ads, 5);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    ads.SetPaused(false);
    Advance(ads, 1.05f);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST(DesktopAds, KnobsComeFromSettingsAndTheKeyIsNeverLogged) {
    // Capturing starts before the mediation is built, so construction, ValidateIntegration and
    // both Init calls are covered by the search for the key.
    LogCapture log;
    DesktopAdMediation ads(DesktopAdOptions::FromSettings(Settings()));
    EXPECT_EQ(ads.options().videoSeconds, 4.0f);
    EXPECT_EQ(ads.options().loadDelay, 2.0f);
    EXPECT_FALSE(ads.options().noFill);
    ads.ValidateIntegration();
    ads.Init("deadbeef");
    ads.Init("deadbeef");
    EXPECT_TRUE(ads.initialized());
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("deadbeef"), std::string::npos);
    EXPECT_TRUE(log.Contains("already initialised"));
}

TEST(DesktopAds, TheSetupLineGivesSecondsWithoutTrailingZeros) {
    LogCapture log;
    DesktopAdMediation(DesktopAdOptions{}).ValidateIntegration();
    EXPECT_TRUE(log.Contains("built-in video of 4 s, fills after 2 s")) << log.lines().back().text;
    DesktopAdMediation({.videoSeconds = 2.5f, .loadDelay = 0.25f, .noFill = true})
        .ValidateIntegration();
    EXPECT_TRUE(log.Contains("built-in video of 2.5 s, fills after 0.25 s, no-fill mode"))
        << log.lines().back().text;
}

TEST(FakeAds, RecordsCallsAndFiresWhatTheTestScriptsInAnyOrder) {
    FakeAdMediation ads;
    EventTape tape(ads);
    ads.ValidateIntegration();
    ads.Init("6a2b9e47");
    ads.SetTrackNetworkState(true);
    ads.ShowRewardedVideo();
    ads.SetPaused(true);
    // Each call is kept as text with its boolean argument; Init leaves its key out, which is held
    // in appKey instead.
    EXPECT_EQ(ads.calls, (Words{"ValidateIntegration", "Init", "SetTrackNetworkState(true)",
                                "ShowRewardedVideo", "SetPaused(true)"}));
    EXPECT_EQ(ads.appKey, "6a2b9e47");
    EXPECT_EQ(ads.Count("ShowRewardedVideo"), 1);
    EXPECT_TRUE(tape.Take().empty());  // nothing happens by itself

    // Fired without any load beforehand, and closed fires twice: the fake enforces no sequence, so
    // tests can script odd ones.
    ads.FireRewarded();
    ads.FireRewardedClosed();
    ads.FireRewardedClosed();
    ads.FireRewardedShowFailed("gone");
    ads.SetRewardedAvailable(true);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    ads.FireInterstitialReady();
    EXPECT_TRUE(ads.IsInterstitialReady());
    ads.FireInterstitialClosed();
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.FireInterstitialLoadFailed("no fill");
    EXPECT_EQ(tape.Take(), (Words{"rewarded", "closed", "closed", "showFailed:gone", "available",
                                  "iReady", "iClosed", "iLoadFailed:no fill"}));

    // An availability report that disagrees with the query, as a real service may send.
    ads.rewardedAvailable = false;
    // Emitting on the signal directly leaves the field written above alone, so event and query can
    // be made to disagree.
    ads.events().rewardedAvailabilityChanged.Emit(true);
    EXPECT_EQ(tape.Take(), Words{"available"});
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
}

}  // namespace
}  // namespace engine

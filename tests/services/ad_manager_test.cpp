/*
 * Checks how AdManager turns the events of an ad mediation service into answers for the game,
 * using a fake service fired by hand and an engine clock moved by ticks. The fixture creates both
 * managers and runs one tick, so each test begins with the service initialised and one
 * interstitial load under way. A video request goes through Request, the test fires close, reward
 * or failure on the fake, and Step runs frames until the callbacks have filled answers_ or
 * failed_. Callbacks that follow an event are expected on a later frame, so tests must tick before
 * they look.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/fake_ad_mediation.h"
#include "platform/store/application.h"
#include "platform/store/settings.h"
#include "services/ad_manager.h"

namespace lumen {
namespace {

class AdManagerTest : public ::testing::Test {
  protected:
    AdManagerTest() {
        app_.platform = engine::RuntimePlatform::LinuxPlayer;
        data_ = engine::CreateObject("DataManager")->AddComponent<DataManager>(DataContext{});
        // The manager gets pointers to the fixture's members, so a test can change the platform or
        // the fake later and the manager sees it.
        ads_ = engine::CreateObject("AdManager")
                   ->AddComponent<AdManager>(AdContext{&mediation_, &app_, &settings_});
        engine_.Tick();  // Start: the service is initialised
    }

    // Asks for a video with a ready one, recording the answers and their times.
    void Request() {
        // Two separate ways out: the first callback carries the answer, the second reports a video
        // that could not be shown.
        ads_->ShowRewardedVideo(
            [this](bool ok) {
                answers_.push_back({ok, Now()});
            },
            [this] { ++failed_; });
    }
    void MakeReady() { mediation_.SetRewardedAvailable(true); }
    static float Now() { return engine::Time::unscaledTime(); }
    // Stopping a tenth of a millisecond early keeps rounding in the summed frame times from adding
    // a frame: Step(0.5) is 30 ticks. Zero or negative seconds run none.
    void Step(float seconds) {
        const float end = Now() + seconds - 1e-4f;
        while (Now() < end) engine_.Tick(1.0f / 60);
    }
    int Watched() const { return data_->userData.showVideoAd; }

    struct Answer {
        bool ok;
        float at;
    };

    engine::Engine engine_;
    // In place before the constructor body creates the managers, so it also catches what they log
    // at start-up.
    engine::LogCapture log_;
    engine::FakeAdMediation mediation_;
    engine::Application app_;
    engine::Settings settings_;
    DataManager* data_;
    AdManager* ads_;
    std::vector<Answer> answers_;
    int failed_ = 0;
};

TEST_F(AdManagerTest, StartsTheServiceAndLoadsAnInterstitial) {
    EXPECT_TRUE(ads_->loaded);
    // Just the first four calls are compared, and their order counts.
    const std::vector<std::string> first(mediation_.calls.begin(), mediation_.calls.begin() + 4);
    EXPECT_EQ(first, (std::vector<std::string>{"ValidateIntegration", "Init",
                                               "SetTrackNetworkState(true)", "LoadInterstitial"}));
    // The Linux player uses the Android app key.
    EXPECT_EQ(mediation_.appKey, settings_.String(engine::setting::kAdAppKeyAndroid));
    EXPECT_TRUE(log_.Contains("(ADS) Initializing"));
    EXPECT_TRUE(ads_->fetchingIntertitial);
}

// The mediation reports close and reward in either order, or neither, or a failure; each
// request gets exactly one answer (or only the failure call), on a frame after the event.
TEST_F(AdManagerTest, AnswersEachVideoExactlyOnce) {
    enum class Ev { Closed, Rewarded, Failed };
    struct Fire {
        float at;
        Ev ev;
    };
    struct Case {
        const char* name;
        std::vector<Fire> fires;
        std::vector<bool> answers;
        // Both bounds are measured from the request. The upper one leaves about two frames of 1/60
        // s after the event: 0.30 to 0.34.
        float answerAfter;  // earliest answer, seconds after the request
        float answerBefore;
        int failed;
        int watched;
    };
    // A close without a reward waits one second for it. Closed at 0.30, a reward at 0.80 still
    // counts, while one at 1.60 comes after the false answer of 1.30 and changes nothing.
    const Case cases[] = {
        {"reward then close",
         {{0.20f, Ev::Rewarded}, {0.30f, Ev::Closed}},
         {true},
         0.30f,
         0.34f,
         0,
         1},
        {"close then reward 0.5 s later",
         {{0.30f, Ev::Closed}, {0.80f, Ev::Rewarded}},
         {true},
         0.80f,
         0.84f,
         0,
         1},
        {"close without reward", {{0.30f, Ev::Closed}}, {false}, 1.30f, 1.36f, 0, 0},
        {"reward too late",
         {{0.30f, Ev::Closed}, {1.60f, Ev::Rewarded}},
         {false},
         1.30f,
         1.36f,
         0,
         0},
        {"failed to show", {{0.10f, Ev::Failed}}, {}, 0, 0, 1, 0},
    };
    // All cases run on the same manager, so state left over from one video would spoil the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers_.clear();
        failed_ = 0;
        const int watchedBefore = Watched();
        MakeReady();
        engine_.Tick();
        ASSERT_TRUE(ads_->HasRewardedVideo());
        const float start = Now();
        Request();
        EXPECT_FALSE(ads_->HasRewardedVideo());  // taken by this request
        for (const Fire& f : c.fires) {
            // Counted from the request and not from the previous event, so frame rounding does not
            // add up.
            Step(start + f.at - Now());
            const size_t before = answers_.size();
            if (f.ev == Ev::Closed) mediation_.FireRewardedClosed();
            if (f.ev == Ev::Rewarded) mediation_.FireRewarded();
            if (f.ev == Ev::Failed) mediation_.FireRewardedShowFailed("no fill");
            EXPECT_EQ(answers_.size(), before);  // never inside the event
        }
        // Three seconds is well past the last possible answer, so a second, unwanted one would be
        // seen too.
        Step(start + 3.0f - Now());
        ASSERT_EQ(answers_.size(), c.answers.size());
        for (size_t i = 0; i < c.answers.size(); ++i) EXPECT_EQ(answers_[i].ok, c.answers[i]);
        if (!answers_.empty()) {
            EXPECT_GE(answers_[0].at - start, c.answerAfter);
            EXPECT_LE(answers_[0].at - start, c.answerBefore);
        }
        EXPECT_EQ(failed_, c.failed);
        // The counter goes up just for the rewarded videos, not for refused, late or failed ones.
        EXPECT_EQ(Watched() - watchedBefore, c.watched);
    }
    EXPECT_EQ(mediation_.Count("ShowRewardedVideo"), 5);
    EXPECT_TRUE(log_.Contains("(ADS) Rewarded video failed to show"));
    EXPECT_TRUE(log_.Contains("(ADS) no fill"));
}

TEST_F(AdManagerTest, WithoutAReadyVideoAnswersFalseInsideTheCall) {
    EXPECT_FALSE(ads_->HasRewardedVideo());
    Request();
    // No tick has run since the request, so the answer came inside the call.
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_FALSE(answers_[0].ok);
    EXPECT_EQ(failed_, 0);
    EXPECT_EQ(mediation_.Count("ShowRewardedVideo"), 0);
    Step(2);
    EXPECT_EQ(answers_.size(), 1u);
}

TEST_F(AdManagerTest, ANewRequestIsNotAnsweredByThePreviousVideosLateFalse) {
    MakeReady();
    Request();
    mediation_.FireRewardedClosed();
    // That answer is due one second after the close, so half a second is still left.
    Step(0.5f);  // the false answer of the first request is now pending
    answers_.clear();
    MakeReady();
    const float start = Now();
    Request();
    // Now 1.3 s after the first close. If the old timer were still alive, it would have answered
    // the new request with false.
    Step(0.8f);  // past the first request's one-second mark
    EXPECT_TRUE(answers_.empty());
    mediation_.FireRewarded();
    mediation_.FireRewardedClosed();
    Step(2);
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_TRUE(answers_[0].ok);
    EXPECT_GT(answers_[0].at, start + 0.8f);
}

TEST_F(AdManagerTest, AvailabilityFollowsTheQueryAndThePoll) {
    bool reported = false;
    int reports = 0;
    auto token = ads_->onRewardedVideoStatus.Subscribe([&](bool ready) {
        reported = ready;
        ++reports;
    });
    // The event says ready, the service's own query says none: hasRV follows the query.
    mediation_.rewardedAvailable = false;
    mediation_.events().rewardedAvailabilityChanged.Emit(true);
    EXPECT_FALSE(ads_->HasRewardedVideo());
    EXPECT_EQ(reports, 0);  // raised on the next frame
    engine_.Tick();
    EXPECT_EQ(reports, 1);
    // Listeners get the event's own value, even though the query said no video was there.
    EXPECT_TRUE(reported);

    // A video that turns up without an event is seen by the 15-second poll.
    mediation_.rewardedAvailable = true;
    // 14.5 s is short of the poll and one more second passes it. The poll updates the flag without
    // a report, so the count stays at 1.
    Step(14.5f);
    EXPECT_FALSE(ads_->HasRewardedVideo());
    Step(1.0f);
    EXPECT_TRUE(ads_->HasRewardedVideo());
    EXPECT_EQ(reports, 1);
}

TEST_F(AdManagerTest, ReloadsInterstitialsAfterFailuresAndCloses) {
    ASSERT_EQ(mediation_.Count("LoadInterstitial"), 1);
    mediation_.FireInterstitialLoadFailed("timeout");
    EXPECT_FALSE(ads_->fetchingIntertitial);
    // The retry comes two seconds after the failure: not yet at 1.9, done at 2.1.
    Step(1.9f);
    EXPECT_EQ(mediation_.Count("LoadInterstitial"), 1);
    Step(0.2f);
    EXPECT_EQ(mediation_.Count("LoadInterstitial"), 2);
    EXPECT_TRUE(log_.Contains("(ADS) timeout"));

    mediation_.FireInterstitialReady();
    ASSERT_TRUE(ads_->HasInterstitial());
    int closedCalls = 0;
    ads_->ShowInterstitial([&] { ++closedCalls; });
    EXPECT_EQ(mediation_.Count("ShowInterstitial"), 1);
    mediation_.FireInterstitialShown();
    mediation_.FireInterstitialClosed();
    EXPECT_EQ(mediation_.Count("LoadInterstitial"), 3);  // reloaded at once
    // The reload happens inside the close event, but the caller's callback waits for the next
    // frame.
    EXPECT_EQ(closedCalls, 0);
    engine_.Tick();
    EXPECT_EQ(closedCalls, 1);

    // The load from the close is still running, so this failure starts none. Ready ends that load,
    // and the second failure may start the fourth.
    mediation_.FireInterstitialShowFailed("expired");
    mediation_.FireInterstitialReady();
    mediation_.FireInterstitialShowFailed("expired");
    EXPECT_EQ(mediation_.Count("LoadInterstitial"), 4);  // one load at a time
    ads_->ShowInterstitial([&] { ++closedCalls; });      // none ready: called at once
    EXPECT_EQ(closedCalls, 2);
}

TEST_F(AdManagerTest, PassesPauseOnAndCountsVideosAtOnceInTheWindowsEditor) {
    engine_.SetPaused(true);
    engine_.SetPaused(false);
    EXPECT_EQ(mediation_.Count("SetPaused(true)"), 1);
    EXPECT_EQ(mediation_.Count("SetPaused(false)"), 1);

    // No video was made ready, yet one is reported: the platform is read at the time of the call,
    // and the Windows editor needs no service for it.
    app_.platform = engine::RuntimePlatform::WindowsEditor;
    EXPECT_TRUE(ads_->HasRewardedVideo());
}

}  // namespace
}  // namespace lumen

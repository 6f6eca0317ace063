/*
 * Plays ads through the whole chain of ad manager, desktop mediation and overlay, and checks what
 * the player sees against what the caller is told. A request makes the overlay visible at once;
 * stepped frames then move the mediation's timers until the ad ends, unless a click or the
 * overlay's removal ends it first. Each outcome comes back through the callbacks, which the
 * fixture collects so that tests can check both the answer and that it came just once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/data_manager.h"
#include "platform/core/engine.h"
#include "platform/core/frame_system.h"
#include "platform/core/scene.h"
#include "platform/services/desktop_ad_mediation.h"
#include "platform/store/application.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "services/ad_manager.h"
#include "services/desktop_ad_overlay.h"

namespace lumen {
namespace {

// Moves the mediation's timers along in the frame, as the game's services pump does.
class MediationPump : public engine::FrameSystem {
  public:
    explicit MediationPump(engine::AdMediation& ads) : ads_(ads) {}
    // The timers move by the unscaled step and the first argument is ignored, so the game's time
    // scale has no effect on how long an ad runs.
    void Animate(float, float unscaledDt) override { ads_.Update(unscaledDt); }

  private:
    engine::AdMediation& ads_;
};

class DesktopAdOverlayTest : public ::testing::Test {
  protected:
    DesktopAdOverlayTest() : mediation_(engine::DesktopAdOptions{2.0f, 0.5f, false}) {
        engine_.AddSystem(std::make_unique<MediationPump>(mediation_));
        app_.platform = engine::RuntimePlatform::LinuxPlayer;
        data_ = engine::CreateObject("DataManager")->AddComponent<DataManager>(DataContext{});
        ads_ = engine::CreateObject("AdManager")
                   ->AddComponent<AdManager>(AdContext{&mediation_, &app_, nullptr});
        overlay_ = BuildDesktopAdOverlay(mediation_);
        Step(1.0f);  // started, and a video has filled
    }

    void Step(float seconds) {
        // Adding a half before the cast rounds to the nearest frame count. Step(2.1f) gives 126.5,
        // cut to 126 frames; without the half, a product just under 126 would lose a frame.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            engine_.Tick(1.0f / 60);
    }
    void Request() {
        // Answers and failures are kept apart, so a test can tell a video closed early, which
        // answers false, from the separate failure callback.
        ads_->ShowRewardedVideo([this](bool ok) { answers_.push_back(ok); }, [this] { ++failed_; });
    }
    engine::SceneObject* Root() const { return overlay_->transform()->Find("root")->sceneObject(); }
    engine::Button* CloseButton() const {
        return overlay_->transform()
            ->Find("root/closeBtn")
            ->sceneObject()
            ->GetComponent<engine::Button>();
    }

    engine::Engine engine_;
    engine::DesktopAdMediation mediation_;
    engine::Application app_;
    DataManager* data_;
    AdManager* ads_;
    DesktopAdOverlay* overlay_;
    std::vector<bool> answers_;
    int failed_ = 0;
};

TEST_F(DesktopAdOverlayTest, DrawsAboveEveryOtherCanvasAndStaysHiddenUntilAnAdPlays) {
    engine::SceneObject* main = engine::CreateUIObject("Canvas");
    main->AddComponent<engine::Canvas>()->sortingOrder = 0;
    const auto order = engine::Canvas::RootCanvases(engine_.scene());
    // Calling back() on an empty list is undefined, so the list is checked first. The last canvas
    // in this order is taken as the topmost.
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back()->sceneObject(), overlay_->sceneObject());
    EXPECT_FALSE(Root()->activeSelf());
    EXPECT_FALSE(overlay_->presenting());
}

TEST_F(DesktopAdOverlayTest, AVideoWatchedToItsEndPaysOnce) {
    ASSERT_TRUE(ads_->HasRewardedVideo());
    const int watched = data_->userData.showVideoAd;
    Request();
    EXPECT_TRUE(overlay_->presenting());
    EXPECT_TRUE(Root()->activeSelf());
    Step(1.0f);
    EXPECT_TRUE(answers_.empty());
    EXPECT_TRUE(mediation_.showing());
    // Together with the second already stepped, this passes the end of the video and the overlay's
    // linger time, with 0.1 s (six frames) to spare.
    Step(1.0f + DesktopAdOverlay::kLingerSeconds + 0.1f);
    EXPECT_FALSE(overlay_->presenting());
    EXPECT_FALSE(Root()->activeSelf());
    ASSERT_EQ(answers_, std::vector<bool>{true});
    EXPECT_EQ(data_->userData.showVideoAd, watched + 1);
    // More time passes to show that the reward is not paid again, and it also lets the next video
    // fill.
    Step(2);
    EXPECT_EQ(answers_.size(), 1u);
    EXPECT_TRUE(ads_->HasRewardedVideo());  // the next one has filled
}

TEST_F(DesktopAdOverlayTest, ClosedEarlyReportsOnlyTheClose) {
    Request();
    Step(1.0f);
    EXPECT_TRUE(CloseButton()->Click());
    EXPECT_FALSE(overlay_->presenting());
    EXPECT_FALSE(mediation_.showing());
    // This brings the time since the request to 2.5 s, so a late reward would show up as a second
    // entry in answers_.
    Step(1.5f);
    EXPECT_EQ(answers_, std::vector<bool>{false});
    EXPECT_EQ(failed_, 0);
    EXPECT_EQ(data_->userData.showVideoAd, 0);
}

TEST_F(DesktopAdOverlayTest, InterstitialsPlayAndCloseByThemselves) {
    ASSERT_TRUE(ads_->HasInterstitial());
    int closed = 0;
    ads_->ShowInterstitial([&] { ++closed; });
    EXPECT_TRUE(overlay_->presenting());
    // No click is made here: 126 frames alone must bring the overlay down and run the callback
    // once.
    Step(2.1f);
    EXPECT_FALSE(overlay_->presenting());
    EXPECT_EQ(closed, 1);
}

TEST_F(DesktopAdOverlayTest, ARemovedOverlayEndsItsAd) {
    Request();
    // Immediate destruction lets the next line check the mediation without a frame in between.
    // overlay_ dangles from here on, so Root() and CloseButton() must not be called. The waiting
    // caller still gets its false answer.
    engine::DestroyImmediate(overlay_->sceneObject());
    EXPECT_FALSE(mediation_.showing());
    Step(1.5f);
    EXPECT_EQ(answers_, std::vector<bool>{false});
}

}  // namespace
}  // namespace lumen

// The settings switches and their stored values, and the rating prompt: where it leads on
// each platform and when it is offered.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/store/prefs.h"
#include "platform/store/url_opener.h"
#include "reward_game.h"
#include "rewards/like_panel.h"
#include "rewards/setting_panel.h"
#include "services/haptic_manager.h"
#include "services/sound_manager.h"

namespace lumen::test {
namespace {

constexpr const char* kSettings = "Canvas/SettingPanel/root/";

// Reads a switch by which of its two pictures shows. It uses EXPECT because the ASSERT macros
// cannot be used in a function that returns a value.
bool On(RewardGame& g, const std::string& button) {
    const bool on = g.Shown(kSettings + button + "/on");
    EXPECT_NE(on, g.Shown(kSettings + button + "/off")) << "exactly one of on/off shows";
    return on;
}

// Counts the click sounds since the game started, so callers compare with an earlier count rather
// than with a fixed number.
int Clicks(RewardGame& g) {
    const auto& played = g.game.harness().audio().history();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [](const auto& p) {
        return p.clip.find("MenuButtonDown") != std::string::npos;
    }));
}

TEST(SettingPanel, SwitchesStartOnAndEachPressIsStoredAtOnce) {
    RewardGame g;
    g.ui().settingPanel->Show();
    g.Frames(1);
    for (const char* button : {"soundBtn", "musicBtn", "shakeBtn"}) EXPECT_TRUE(On(g, button));

    const int before = Clicks(g);
    ASSERT_TRUE(g.Click(std::string(kSettings) + "soundBtn"));
    EXPECT_EQ(Clicks(g), before + 1);  // heard: sound was on when pressed
    EXPECT_FALSE(On(g, "soundBtn"));
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(g.game.prefs().GetInt(SoundManager::SOUND_SETTING_KEY, -1), 0);
    ASSERT_TRUE(g.Click(std::string(kSettings) + "soundBtn"));
    EXPECT_EQ(Clicks(g), before + 1);  // silent: sound was still off
    EXPECT_TRUE(On(g, "soundBtn"));
    EXPECT_EQ(g.game.prefs().GetInt(SoundManager::SOUND_SETTING_KEY, -1), 1);

    ASSERT_TRUE(g.Click(std::string(kSettings) + "musicBtn"));
    ASSERT_TRUE(g.Click(std::string(kSettings) + "shakeBtn"));
    EXPECT_FALSE(On(g, "musicBtn"));
    EXPECT_FALSE(On(g, "shakeBtn"));
    EXPECT_TRUE(SoundManager::IsMusicDisabled());
    EXPECT_TRUE(HapticManager::IsDisabled());
    EXPECT_EQ(g.game.prefs().GetInt(SoundManager::MUSIC_SETTING_KEY, -1), 0);
    // Despite the key's name, 0 is stored when shaking is switched off, the same as for sound and
    // music.
    EXPECT_EQ(g.game.prefs().GetInt(HapticManager::HAPTIC_FEEDBACK_DISABLED_KEY, -1), 0);

    // The next start draws them from the store.
    g.Restart(10);
    // Sound was switched off and on again, the other two only off, so the restart has to bring
    // back a mix of values.
    g.ui().settingPanel->Show();
    g.Frames(1);
    EXPECT_TRUE(On(g, "soundBtn"));
    EXPECT_FALSE(On(g, "musicBtn"));
    EXPECT_FALSE(On(g, "shakeBtn"));
}

struct AddressCase {
    engine::RuntimePlatform platform;
    const char* address;
};

TEST(LikePanel, RateNowOpensTheStorePageOfThePlatform) {
    const AddressCase cases[] = {
        {engine::RuntimePlatform::Android,
         "https://play.google.com/store/apps/details?id=com.tidewell.lumenroad"},
        {engine::RuntimePlatform::IPhonePlayer,
         "itms-apps://itunes.apple.com/app/id1234567890?action=write-review"},
        {engine::RuntimePlatform::LinuxPlayer, "https://tidewell.example.com/lumenroad"},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(engine::ToString(c.platform));
        RewardGame g;
        g.app().platform = c.platform;
        auto opener = std::make_unique<engine::FakeUrlOpener>();
        // The application takes ownership of the opener on the next line. This plain pointer is
        // kept to read the opened addresses and is valid until the reset at the end of the loop.
        engine::FakeUrlOpener* opened = opener.get();
        g.app().urlOpener = std::move(opener);
        g.ui().likePanel->Show();
        g.Frames(1);
        ASSERT_TRUE(g.Click("Canvas/LikePanel/root/likeBtn"));
        // Comparing the whole list also shows that one press opens one address.
        EXPECT_EQ(opened->opened, std::vector<std::string>{c.address});
        g.Step(0.5f);
        EXPECT_FALSE(g.Shown("Canvas/LikePanel"));
        g.app().urlOpener.reset();
    }
}

// A run ends and the garage shows again; `settle` seconds pass.
void BackFromARun(RewardGame& g, float settle = LikePrompt::kCalmFor + 0.1f) {
    // Hiding and showing the garage stands in for a run. The frames between let the game update
    // while it is hidden, so that showing it counts as a return. The default wait is just past the
    // calm time; a shorter `settle` lets a test act before the prompt is due.
    engine::SceneObject* garage = g.ui().mainPanel->sceneObject();
    garage->SetActive(false);
    g.Frames(2);
    garage->SetActive(true);
    g.Step(settle);
}

TEST(LikePanel, OfferedOnceTheFirstTimeTheGarageShowsAfterItsLevel) {
    RewardGame g;
    const int level = g.base().likeCarLv;
    // curLvId is the level still to be played. If likeCarLv were 5, a value of 5 would mean level
    // 5 is not done yet, and 6 that it is.
    g.record().curLvId = level;  // that level not completed yet
    BackFromARun(g);
    EXPECT_FALSE(g.Shown("Canvas/LikePanel"));

    g.record().curLvId = level + 1;
    g.Frames(2);
    EXPECT_FALSE(g.Shown("Canvas/LikePanel"));  // only on the garage's return
    BackFromARun(g);
    EXPECT_TRUE(g.Shown("Canvas/LikePanel"));
    ASSERT_TRUE(g.Click("Canvas/LikePanel/root/laterBtn"));
    g.Step(0.5f);
    EXPECT_FALSE(g.Shown("Canvas/LikePanel"));

    // Choosing later uses up the offer: neither another return nor a restart brings the prompt
    // back.
    BackFromARun(g);
    EXPECT_FALSE(g.Shown("Canvas/LikePanel"));
    g.Restart(60);
    BackFromARun(g);
    EXPECT_FALSE(g.Shown("Canvas/LikePanel"));
}

TEST(LikePanel, WaitsForACalmMomentAfterTheReturn) {
    RewardGame g;
    g.record().curLvId = g.base().likeCarLv + 1;

    // The run's reward flies in as the garage shows: the prompt waits until it has landed.
    engine::SceneObject* garage = g.ui().mainPanel->sceneObject();
    garage->SetActive(false);
    g.Frames(2);
    // Started while the garage is still hidden, so the reward is already in flight when the garage
    // returns.
    g.ui().getCoinPanel->Show(500, GetCoinPanel::kGold, {360, 640, 0}, {100, 1200, 0});
    garage->SetActive(true);
    g.Step(1.5f);
    EXPECT_FALSE(g.Shown("Canvas/LikePanel")) << "shown while a reward flies in";
    // Half a second for the rest of the fly-in, then a whole calm period with a small margin.
    g.Step(0.5f + LikePrompt::kCalmFor + 0.1f);
    EXPECT_TRUE(g.Shown("Canvas/LikePanel"));
}

TEST(LikePanel, NeverOpensBesideAnotherPanel) {
    RewardGame g;
    g.record().curLvId = g.base().likeCarLv + 1;
    // A panel pops up right after the return and stays open a while.
    BackFromARun(g, 0.1f);
    // Only 0.1 seconds have passed since the return, so this panel opens before the prompt is due.
    g.ui().giftPanel->Show();
    g.Step(3);
    EXPECT_TRUE(g.Shown("Canvas/GiftPanel"));
    EXPECT_FALSE(g.Shown("Canvas/LikePanel")) << "shown over another panel";

    ASSERT_TRUE(g.Click("Canvas/GiftPanel/root/closeBtn"));
    g.Step(0.2f);  // shrinking out: still not calm
    EXPECT_FALSE(g.Shown("Canvas/LikePanel"));
    // The first 0.2 seconds finish the shrinking. The calm time then has to run in full, because
    // the open panel had interrupted it.
    g.Step(0.2f + LikePrompt::kCalmFor + 0.1f);
    EXPECT_FALSE(g.Shown("Canvas/GiftPanel"));
    EXPECT_TRUE(g.Shown("Canvas/LikePanel"));
    // It pops in like every dialog.
    g.Step(0.4f);
    // The scale is animated in floating point, so it is compared with a tolerance.
    EXPECT_NEAR(g.At("Canvas/LikePanel/root")->transform()->localScale().x, 1, 1e-3);
}

}  // namespace
}  // namespace lumen::test

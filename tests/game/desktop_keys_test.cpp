// The desktop's keys and the run's pause menu, played on the real scene.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/desktop_keys.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "run/game_panel.h"
#include "run/pause_menu.h"
#include "run/rescue_fixture.h"
#include "run/reverse_lesson.h"
#include "services/sound_manager.h"

namespace lumen::test {
namespace {

class DesktopKeysTest : public RunFixture {
  protected:
    GamePanel& hud() { return *UIManager::Instance()->gamePanel; }
    // Sends one edge of a key, down or up, and runs one frame so the game has seen it on return. A
    // full press takes two calls, and each uses up a frame of the run.
    void Key(int key, bool down) {
        auto& backend = game.harness().backend();
        if (down)
            backend.PushKeyDown(key);
        else
            backend.PushKeyUp(key);
        game.StepFrames(1);
    }
    // A live level-1 run on an empty road, the lesson already learned.
    void StartQuietRun() {
        // The lesson's key and the level are set before the click, because the click starts the
        // run that is to use them.
        game.prefs().SetInt(ReverseLesson::kLearnedKey, 1);
        ShapeLevel(1, 3, 1, 0);
        ASSERT_TRUE(game.Click("Canvas/MainPanel/startBtn"));
        ASSERT_TRUE(StepUntil([this] { return scene().hasInit && scene().isStart; }, 8));
    }
};

TEST_F(DesktopKeysTest, ThePauseButtonHoldsTheRunUntilResume) {
    StartQuietRun();
    // Gets the run going first, so that the pause stops a clock and a car already in motion.
    game.Step(0.5f);
    ASSERT_TRUE(game.Click("Canvas/GamePanel/pauseBtn"));
    ASSERT_TRUE(game.IsShown("Canvas/PauseMenu"));
    const float timeLeft = hud().totalTime;
    const float carY = car().transform()->localPosition().y;
    game.Step(10);
    EXPECT_FLOAT_EQ(hud().totalTime, timeLeft);
    EXPECT_FLOAT_EQ(car().transform()->localPosition().y, carY);

    // The switches act at once and stay as set.
    const bool sound = SoundManager::IsSoundDisabled();
    // Each switch is compared with its state just before the click, so the check holds whichever
    // way it was set at the start.
    ASSERT_TRUE(game.Click("Canvas/PauseMenu/root/soundBtn"));
    EXPECT_NE(SoundManager::IsSoundDisabled(), sound);
    const bool music = SoundManager::IsMusicDisabled();
    ASSERT_TRUE(game.Click("Canvas/PauseMenu/root/musicBtn"));
    EXPECT_NE(SoundManager::IsMusicDisabled(), music);

    ASSERT_TRUE(game.Click("Canvas/PauseMenu/root/resumeBtn"));
    EXPECT_FALSE(game.IsShown("Canvas/PauseMenu"));
    game.Step(1);
    // Eleven seconds have passed since the pause, but only the one after the resume may count. The
    // tolerance of 0.05 is three frames of 1/60 s.
    EXPECT_NEAR(hud().totalTime, timeLeft - 1, 0.05f);
    EXPECT_NE(car().transform()->localPosition().y, carY);
}

TEST_F(DesktopKeysTest, EscapeLeavesThePauseMenuOrClosesThePanelOnTop) {
    // In the garage: the settings, then the shop over it; each Escape closes the top one.
    ASSERT_TRUE(game.Click("Canvas/MainPanel/top/settingBtn"));
    ASSERT_TRUE(game.IsShown("Canvas/SettingPanel"));
    game.Step(0.5f);
    Key(engine::keys::kEscape, true);
    Key(engine::keys::kEscape, false);
    game.Step(0.5f);
    EXPECT_FALSE(game.IsShown("Canvas/SettingPanel"));
    EXPECT_TRUE(game.IsShown("Canvas/MainPanel"));

    StartQuietRun();
    ASSERT_TRUE(game.Click("Canvas/GamePanel/pauseBtn"));
    // Only the press is sent, so the menu has to close on key down, without waiting for the
    // release.
    Key(engine::keys::kEscape, true);
    EXPECT_FALSE(game.IsShown("Canvas/PauseMenu"));
    // Read after the menu has closed: the time must then fall again, which shows that Escape
    // resumed the run as the resume button does.
    const float timeLeft = hud().totalTime;
    game.Step(0.5f);
    EXPECT_LT(hud().totalTime, timeLeft);
}

TEST_F(DesktopKeysTest, SpaceEnterAndAControllersAAreTheFinger) {
    StartQuietRun();
    // All three keys are tried in the same run, one turn each; the trace adds the key's code to a
    // failure.
    for (int key : {engine::keys::kSpace, engine::keys::kReturn, engine::keys::kGamepadA}) {
        // The condition holds while y lies between -2 and 1.
        SCOPED_TRACE(key);
        // Away from the ends of the road, where the car turns by itself.
        ASSERT_TRUE(StepUntil(
            [this] { return std::abs(car().transform()->localPosition().y + 0.5f) < 1.5f; }, 6));
        const bool up = car().b2t;
        Key(key, true);  // pressed: nothing yet
        EXPECT_EQ(car().b2t, up);
        game.Step(0.1f);
        // Read again after the hold, right before the release, so that the turn checked next can
        // come only from the frame of the release.
        const bool before = car().b2t;
        Key(key, false);  // released: the car turns
        EXPECT_NE(car().b2t, before);
    }
}

TEST_F(DesktopKeysTest, F12WritesAScreenshotIntoTheDataFolder) {
    std::vector<std::filesystem::path> written;
    const std::filesystem::path folder = game.dataFolder();
    // The callback stands in for the screenshot writer: it notes the path it was given and reports
    // success, so the test checks the chosen name without needing a picture on disk.
    engine::CreateObject("Keys")->AddComponent<DesktopKeys>(
        folder, [&written](const std::filesystem::path& file, std::string&) {
            written.push_back(file);
            return true;
        });
    // Gives the new component a frame of its own before the key arrives.
    game.StepFrames(1);
    Key(engine::keys::kF12, true);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].parent_path(), folder);
    // Only the front of the name is compared; what follows the year is left open.
    EXPECT_TRUE(written[0].filename().string().starts_with("screenshot-2024")) << written[0];
    EXPECT_EQ(written[0].extension(), ".png");
}

}  // namespace
}  // namespace lumen::test

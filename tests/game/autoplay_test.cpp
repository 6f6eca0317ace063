// The bot plays the real game on the null backend from a new record.
#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "game/autoplay.h"
#include "garage/new_car_panel.h"
#include "rewards/rand_panel.h"
#include "run/rescue_fixture.h"
#include "toolkit/ui_manager.h"

namespace lumen::test {
namespace {

class AutoplayTest : public RunFixture {};

TEST_F(AutoplayTest, ClearsLevelsAndEarnsGoldFromANewRecord) {
    InstallAutoplay(game.engine());
    const engine::BigInteger startGold = data().userData.gold;
    ASSERT_EQ(data().userData.curLvId, 1);
    auto* bot = engine::FindObjectOfType<Autoplay>();
    ASSERT_NE(bot, nullptr);
    game.Step(240);
    // The record starts at level 1, so passing 2 means moving on at least twice; hence the two
    // runs expected below.
    EXPECT_GT(data().userData.curLvId, 2) << "runs " << bot->runsStarted();
    EXPECT_GT(data().userData.gold, startGold);
    EXPECT_GT(bot->reverses(), 0);
    EXPECT_GE(bot->runsStarted(), 2);
}

TEST_F(AutoplayTest, AsAPersonItClearsTheFirstLevelsAndBuysIncomeToo) {
    InstallAutoplay(game.engine(), {}, AutoplayStyle::Human);
    auto* bot = engine::FindObjectOfType<Autoplay>();
    ASSERT_NE(bot, nullptr);
    ASSERT_EQ(bot->style(), AutoplayStyle::Human);
    game.Step(300);
    EXPECT_GT(data().userData.curLvId, 2) << "runs " << bot->runsStarted();
    EXPECT_GT(bot->reverses(), 0);
    EXPECT_GT(data().userData.hangUpLevel, 1) << "a person buys income as well";
}

TEST_F(AutoplayTest, TakesACarWonOnTheWheelAndGoesOn) {
    // With every row the same type and weight, whichever slice the wheel lands on gives a car, and
    // the test doesn't depend on the draw.
    for (RandData& row : data().randDatas) {
        row.type = 3;  // every slice a car
        row.weight = 1;
    }
    const size_t owned = data().userData.ownCarList.size();
    UIManager* ui = UIManager::Instance();
    // The wheel is already open when the bot is installed, so the bot has to deal with it first.
    ui->randPanel->Show();
    InstallAutoplay(game.engine());
    bool carShown = false;
    // Steps singly because the car panel may open and close between two longer steps; carShown
    // remembers that it was seen. The loop ends when the wheel closes, or after 2400 frames if the
    // bot gets stuck.
    for (int i = 0; i < 40 * 60 && ui->randPanel->sceneObject()->activeInHierarchy(); ++i) {
        game.StepFrames(1);
        carShown = carShown || ui->newCarPanel->sceneObject()->activeInHierarchy();
    }
    EXPECT_TRUE(carShown);
    EXPECT_FALSE(ui->newCarPanel->sceneObject()->activeInHierarchy());
    // Tells a finished wheel from a loop that merely ran out of frames.
    EXPECT_FALSE(ui->randPanel->sceneObject()->activeInHierarchy());
    EXPECT_EQ(data().userData.ownCarList.size(), owned + 1);
}

}  // namespace
}  // namespace lumen::test

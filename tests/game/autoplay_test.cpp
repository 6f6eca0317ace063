// The bot plays the real game on the null backend from a new record.
#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "game/autoplay.h"
#include "run/rescue_fixture.h"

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
    EXPECT_GT(data().userData.curLvId, 2) << "runs " << bot->runsStarted();
    EXPECT_GT(data().userData.gold, startGold);
    EXPECT_GT(bot->reverses(), 0);
    EXPECT_GE(bot->runsStarted(), 2);
}

}  // namespace
}  // namespace lumen::test

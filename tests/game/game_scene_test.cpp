// The composed scene: it starts, loads the tables, keeps the record across a restart and
// leaves nothing in the log that says something went wrong.
#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "platform/core/log.h"
#include "support/game_harness.h"

namespace lumen {
namespace {

TEST(GameScene, FirstStartLoadsTablesAndMakesANewRecord) {
    GameHarness game;
    ASSERT_TRUE(game.data().init);
    EXPECT_FALSE(game.data().levels.empty());
    EXPECT_EQ(game.data().userData.curLvId, 1);
    EXPECT_GT(game.data().userData.gas, 0);
    for (const engine::LogLine& line : game.log().lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

TEST(GameScene, RecordSurvivesARestart) {
    GameHarness game;
    game.data().userData.diamond = 1234;
    game.data().Save(false);
    game.Restart(60);
    EXPECT_EQ(game.data().userData.diamond, 1234);
}

}  // namespace
}  // namespace lumen

// The rescue runs played end to end by the --autoplay bot on the real binary, from a new
// record: it starts runs from the garage, dodges, collects the rewards and goes on.
#include <set>

#include "e2e/session_support.h"

namespace lumen::e2e {
namespace {

// 2024-03-01T09:30:00 on the game clock.
constexpr std::int64_t kFirstStart = 1709285400;

// The levels the analytics log saw completed, one JSON object a line.
std::set<int> CompletedLevels(const fs::path& analytics) {
    std::set<int> levels;
    std::ifstream in(analytics);
    for (std::string line; std::getline(in, line);) {
        const Json event = Json::parse(line, nullptr, false);
        if (event.is_discarded() || event.value("event", "") != "progression" ||
            event.value("status", "") != "Complete") {
            continue;
        }
        const std::string level = event.value("progression01", "");
        if (level.starts_with("Level")) levels.insert(std::stoi(level.substr(5)));
    }
    return levels;
}

TEST(RunSession, TheBotClearsLevelOneAndMoreFromANewRecord) {
    ASSERT_FALSE(Binary().empty()) << "LUMEN_BINARY names the lumenroad binary";
    Device device;
    ASSERT_TRUE(device.ok());
    const Table base("base");

    // Four minutes of play (the bot is past level 5 by then, on the sanitizer build in
    // under 15 s); Start also fails on any error line the game logged.
    const Json dump = device.Start(kFirstStart, 240, {}, {"--autoplay"});
    ASSERT_TRUE(dump.is_object());
    EXPECT_NE(device.last().err.find("autoplay: the bot is playing"), std::string::npos);

    const Json& record = dump["record"];
    const int level = record["curLvId"].get<int>();
    EXPECT_GT(level, 2) << record.dump();
    EXPECT_GT(Gold(dump), base.Number(0, "initGold"));
    EXPECT_GE(record["gas"].get<long long>(), 0);

    // Every level below the one reached was completed, in a run of its own, and none beyond.
    std::set<int> expected;
    for (int l = 1; l < level; ++l) expected.insert(l);
    EXPECT_EQ(CompletedLevels(device.dir() / "save" / "analytics.jsonl"), expected);
}

}  // namespace
}  // namespace lumen::e2e

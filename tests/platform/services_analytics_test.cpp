/*
 * Checks an analytics service that appends each event to a file as one line of JSON, and a fake
 * that keeps events in memory. The file tests run in a fresh temporary folder, send events, then
 * read the file back and parse its lines. A clock passed in makes the time stamps exact. The
 * failure cases use a missing folder, a file in the folder's place and a symbolic link, and check
 * that the events are dropped with few log messages.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/desktop_analytics.h"
#include "platform/services/fake_analytics.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A file that cannot be opened gives an empty list, so callers see a wrong count rather than an
// exception.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string, which
        // afterwards holds the folder's name.
        std::string tmpl = (fs::temp_directory_path() / "lumen-analytics-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(AnalyticsFolder, EachEventIsOneJsonLineWrittenAtOnce) {
    const fs::path data = dir / "data";  // made on first use
    // The fixed time ends in .5, which binary floating point holds exactly, so stamps can be
    // compared for equality.
    DesktopAnalytics analytics(data, [] { return 1700000000.5; });
    analytics.Initialize();
    analytics.Send(DesignEvent{"OneMore:AdClick2", std::nullopt});
    analytics.Send(DesignEvent{"Rand:Turn", 0.1f});
    // Written through: readable before the next event or the service's end.
    ASSERT_EQ(Lines(data / DesktopAnalytics::kFileName).size(), 2u);
    analytics.Send(ProgressionEvent{ProgressionStatus::Fail, "Level12", "", "", 37});
    analytics.Send(ProgressionEvent{ProgressionStatus::Start, "Level3", "", "", std::nullopt});
    analytics.Send(ResourceEvent{ResourceFlow::Sink, "Gas", 5, "Level", "Level"});
    analytics.Send(ErrorEvent{ErrorSeverity::Warning, "line\nbreak \"quoted\""});
    analytics.Send(BusinessEvent{"USD", 99, "IAP", "lumenroad_pay_item_1", "Shop"});
    // The byte 0xff never occurs in valid UTF-8; the event must still become a line that parses.
    analytics.Send(DesignEvent{std::string("bad\xff"
                                           "utf8"),
                               std::nullopt});
    EXPECT_EQ(analytics.written(), 8);

    const auto lines = Lines(analytics.file());
    ASSERT_EQ(lines.size(), 8u);
    std::vector<Json> events;
    for (const auto& line : lines) {
        // With exceptions switched off, bad JSON comes back as a discarded value, which the next
        // check reports with its line.
        Json j = Json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        ASSERT_TRUE(j.is_object()) << line;
        EXPECT_EQ(j["time"], 1700000000.5);
        events.push_back(j);
    }
    // Comparing the raw text also pins the key order and shows that an absent value is left out
    // rather than written as null.
    EXPECT_EQ(lines[0], R"({"time":1700000000.5,"event":"design","id":"OneMore:AdClick2"})");
    // 0.1f widened to double is about 0.1000000015, so this holds only if the float is written as
    // its short decimal.
    EXPECT_EQ(events[1]["value"], 0.1);
    EXPECT_EQ(events[2]["status"], "Fail");
    EXPECT_EQ(events[2]["progression01"], "Level12");
    EXPECT_EQ(events[2]["score"], 37);
    EXPECT_FALSE(events[2].contains("progression02"));
    EXPECT_FALSE(events[3].contains("score"));
    EXPECT_EQ(events[4], Json::parse(R"({"time":1700000000.5,"event":"resource","flow":"Sink",
        "currency":"Gas","amount":5.0,"itemType":"Level","itemId":"Level"})"));
    EXPECT_EQ(events[5]["message"], "line\nbreak \"quoted\"");
    EXPECT_EQ(events[6]["cartType"], "Shop");
    EXPECT_EQ(events[7]["event"], "design");

    // A later session appends.
    DesktopAnalytics again(data);
    again.Send(DesignEvent{"RaceStart", std::nullopt});
    EXPECT_EQ(Lines(analytics.file()).size(), 9u);
}

TEST_F(AnalyticsFolder, WithoutAWritableFolderEventsAreDroppedWithOneMessage) {
    LogCapture log;
    DesktopAnalytics none({});
    none.Initialize();
    none.Send(DesignEvent{"RaceStart", std::nullopt});
    none.Send(DesignEvent{"RaceStart", std::nullopt});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);

    std::ofstream(dir / "file") << "x";
    DesktopAnalytics blocked(dir / "file");  // the folder is a file
    blocked.Send(DesignEvent{"RaceStart", std::nullopt});
    blocked.Send(DesignEvent{"RaceStart", std::nullopt});
    EXPECT_EQ(blocked.written(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);  // the folder, then the file, once each
}

TEST_F(AnalyticsFolder, TheLogMovesAsideAtItsCapAndNeverFollowsALink) {
    {
        DesktopAnalytics analytics(
            dir, [] { return 1700000000.0; }, 600);
        // A line for this event takes about 55 bytes, so about ten fit under the 600-byte cap and
        // 100 events move the log aside several times.
        for (int i = 0; i < 100; ++i) analytics.Send(DesignEvent{"Rand:Turn", std::nullopt});
        EXPECT_EQ(analytics.written(), 100);
    }
    const fs::path file = dir / DesktopAnalytics::kFileName;
    const fs::path old = dir / (std::string(DesktopAnalytics::kFileName) + ".1");
    EXPECT_LE(fs::file_size(file), 600u);
    EXPECT_LE(fs::file_size(old), 600u);
    // More than one file can hold, so the moved file keeps events too.
    EXPECT_GT(Lines(file).size() + Lines(old).size(), 10u);
    for (const auto& line : Lines(file))
        EXPECT_FALSE(Json::parse(line, nullptr, false).is_discarded());

    fs::remove(file);
    const fs::path elsewhere = dir / "elsewhere.txt";
    std::ofstream(elsewhere) << "not the log\n";
    // The link stands where the log belongs; following it would append to a file that is not the
    // service's.
    fs::create_symlink(elsewhere, file);
    LogCapture log;
    DesktopAnalytics analytics(dir);
    analytics.Send(DesignEvent{"Rand:Turn", std::nullopt});
    EXPECT_EQ(analytics.written(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Lines(elsewhere), std::vector<std::string>{"not the log"});
}

TEST(FakeAnalytics, KeepsEventsInOrder) {
    FakeAnalytics analytics;
    AnalyticsService& service = analytics;
    service.Initialize();
    service.Send(DesignEvent{"RaceStart", std::nullopt});
    service.Send(ResourceEvent{ResourceFlow::Source, "Gas", 1, "TimeAddGas", "TimeAddGas"});
    service.Send(DesignEvent{"UseCar3:Start", std::nullopt});
    EXPECT_EQ(analytics.initializeCount, 1);
    // DesignIds skips the resource event sent between the two.
    EXPECT_EQ(analytics.DesignIds(), (std::vector<std::string>{"RaceStart", "UseCar3:Start"}));
    ASSERT_EQ(analytics.Of<ResourceEvent>().size(), 1u);
    EXPECT_EQ(analytics.Of<ResourceEvent>()[0],
              (ResourceEvent{ResourceFlow::Source, "Gas", 1, "TimeAddGas", "TimeAddGas"}));
}

}  // namespace
}  // namespace engine

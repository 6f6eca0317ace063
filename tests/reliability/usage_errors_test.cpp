// Command lines and scripts that used to run as something else: each is a usage error (exit
// 2) that says what is wrong, and nothing is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/run_lumenroad.h"
#include "reliability/temp_folder.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

TEST(UsageErrors, EachNamesTheProblemAndExitsWithTwo) {
    ASSERT_FALSE(e2e::Binary().empty()) << "LUMEN_BINARY names the lumenroad binary";
    testing::TempFolder work;
    fs::create_directories(work.path() / "scripts");
    // The mark is written apart from the text because a hex escape takes in every hex digit after
    // it: joined, \xBF and the 1 would be read as one escape.
    std::ofstream(work.path() / "bom.txt") << "\xEF\xBB\xBF"
                                           << "1 tap 10 10\n";
    // Fifty digits are far more than a 64-bit integer holds, which is about nineteen.
    std::ofstream(work.path() / "far.txt")
        << "1 tap 12345678901234567890123456789012345678901234567890 10\n";
    // This jump is refused for its form and the next for its size: +99999999999 is plain digits,
    // about 3170 years in seconds, so the two must give different messages.
    std::ofstream(work.path() / "clock.txt") << "1 clock +1e30\n";
    std::ofstream(work.path() / "years.txt") << "1 clock +99999999999\n";

    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* says;
    };
    const std::vector<std::string> run{"--headless", "--frames", "2"};
    // Adds to a copy of the common arguments, so no case sees another's.
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = run;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const Case cases[] = {
        {"an input folder", with({"--input", "scripts"}), "is a folder"},
        {"a dump in a missing folder", with({"--dump", "no/such/place/d.json"}), "does not exist"},
        {"a dump onto a folder", with({"--dump", "scripts"}), "is a folder"},
        {"a screenshot in a missing folder", with({"--screenshot", "gone/s.png"}),
         "does not exist"},
        {"a script with a byte-order mark", with({"--input", "bom.txt"}), "byte-order mark"},
        {"a coordinate of fifty digits", with({"--input", "far.txt"}), "out of range"},
        {"a clock jump of 1e30", with({"--input", "clock.txt"}), "is not +SECONDS"},
        {"a clock jump of three thousand years", with({"--input", "years.txt"}), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const e2e::RunResult r = e2e::RunLumenroad(c.args, work.path());
        // These checks don't stop the test, so one failing case still lets the others run, each
        // named by the trace.
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("\xEF\xBB\xBF"), std::string::npos) << "an invisible character shown";
        // Measures the whole error output, so a message followed by a long help text would fail
        // too.
        EXPECT_LT(r.err.size(), 300u) << r.err;
    }
    // A missing folder must be reported, not created. Checking the first part of no/such/place is
    // enough, as the deeper ones can't exist without it.
    EXPECT_FALSE(fs::exists(work.path() / "no"));
    EXPECT_FALSE(fs::exists(work.path() / "gone"));
}

}  // namespace
}  // namespace lumen

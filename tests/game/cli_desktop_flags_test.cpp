/*
 * Checks how command-line arguments and the environment's log level become settings, and what the
 * user is told when they are wrong. Parsing returns a result holding either the parsed options or
 * an error text, so the tests check ok() first and then one side. The environment reader instead
 * returns an optional level and puts its complaint in a separate warning string. Error and help
 * texts are matched by fragments, which leaves the rest of the wording free to change.
 */
#include <gtest/gtest.h>

#include "game/cli.h"
#include "lumen_version.h"

namespace lumen {
namespace {

CommandLineResult Parse(std::vector<std::string> args) {
    return ParseCommandLine(args);
}

TEST(CommandLineDesktop, VersionHelpAssetsAndLogLevel) {
    // Covers both ways of giving a value, as the next word and after '=', and a level name with a
    // capital. Neither -h nor --version ends the parse, so the options after them still count.
    auto r = Parse({"-h", "--version", "--assets", "/opt/lr/assets", "--log-level=Warning"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.commandLine.help);
    EXPECT_TRUE(r.commandLine.version);
    EXPECT_EQ(r.commandLine.assetsDir, "/opt/lr/assets");
    EXPECT_EQ(r.commandLine.logLevel, engine::LogLevel::Warning);
    EXPECT_EQ(VersionText(), std::string("lumenroad ") + LUMEN_VERSION + "\n");
}

TEST(CommandLineDesktop, BadValuesSayWhatIsExpected) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // One row for each way to go wrong: an unknown value, a missing one, an empty one after '=', a
    // value on a plain flag, and an unknown short option, since -v does not stand for --version.
    const Case cases[] = {
        {{"--log-level", "loud"}, "expected debug, info, warning or error"},
        {{"--log-level"}, "--log-level needs a value"},
        {{"--assets="}, "--assets needs a folder name"},
        {{"--version=2"}, "--version takes no value"},
        {{"-v"}, "unexpected argument '-v'"},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.args);
        EXPECT_FALSE(r.ok()) << c.says;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
}

TEST(CommandLineDesktop, TheEnvironmentLevelIsReadAndABadOneWarned) {
    std::string warning;
    EXPECT_EQ(LogLevelFromEnvironment("debug", warning), engine::LogLevel::Debug);
    EXPECT_EQ(LogLevelFromEnvironment(nullptr, warning), std::nullopt);
    EXPECT_EQ(LogLevelFromEnvironment("", warning), std::nullopt);
    // One warning string serves all the calls, so this check must come before the bad level fills
    // it. Unset and empty both count as no level, without complaint.
    EXPECT_TRUE(warning.empty());
    EXPECT_EQ(LogLevelFromEnvironment("verbose", warning), std::nullopt);
    EXPECT_NE(warning.find("LUMENROAD_LOG_LEVEL 'verbose'"), std::string::npos) << warning;
}

TEST(CommandLineDesktop, HelpNamesTheExitStatusesAndTheOverrideFolder) {
    const std::string help = UsageText();
    // The spaces around 0, 1 and 2 keep those entries from matching digits elsewhere in the help,
    // such as those in 720 x 1280.
    for (const char* part :
         {"-h, --help", "--version", "--assets DIR", "--log-level LEVEL", "LUMENROAD_LOG_LEVEL",
          "exit status:", "  0  ", "  1  ", "  2  ", "pixels of the 720 x 1280"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    EXPECT_NE(help.find(std::string("DIR/") + LUMEN_VERSION + "/"), std::string::npos);
}

}  // namespace
}  // namespace lumen

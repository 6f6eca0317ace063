/*
 * Feeds text to the game's two parsers, one for the command line and one for the input script, and
 * checks the values or the error that come back. Each result answers ok() and carries an error
 * text, so the tests ask ok() first and then read fields or search the message. Bad input stands
 * in tables of text beside the expected words, so a new refusal takes one more row. The script
 * parser gets its text and a file name directly; the last test goes through the file system
 * instead.
 */
#include <gtest/gtest.h>

#include "game/cli.h"

namespace lumen {
namespace {

// Lets a test write the arguments as a braced list. The list starts at the first real argument,
// with no program name in front.
CommandLineResult Parse(std::vector<std::string> args) {
    return ParseCommandLine(args);
}

// Mixes the two ways to give a value, "--frames 120" and "--seconds=2.5". The seed is 2^32 - 1,
// the largest that fits 32 bits; one more is refused in the table below.
TEST(CommandLine, ReadsEveryFlag) {
    auto r = Parse({"--headless", "--frames", "120",        "--seconds=2.5", "--data-dir",
                    "/tmp/d",     "--seed",   "4294967295", "--clock",       "2024-02-29T23:59:58",
                    "--input",    "in.txt",   "--autoplay", "--screenshot",  "s.png",
                    "--at",       "0.5",      "--dump",     "d.json",        "--gallery",
                    "g.png"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& c = r.commandLine;
    EXPECT_TRUE(c.headless);
    EXPECT_TRUE(c.autoplay);
    EXPECT_EQ(c.frames, 120);
    EXPECT_DOUBLE_EQ(*c.seconds, 2.5);
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_EQ(c.seed, 4294967295u);
    // 2024-02-29 is day 19782 since 1970-01-01.
    EXPECT_EQ(c.clock, 19782LL * 86400 + 23 * 3600 + 59 * 60 + 58);
    EXPECT_EQ(c.inputFile, "in.txt");
    EXPECT_EQ(c.screenshot, "s.png");
    EXPECT_DOUBLE_EQ(*c.screenshotAt, 0.5);
    EXPECT_EQ(c.dump, "d.json");
    EXPECT_EQ(c.gallery, "g.png");
}

TEST(CommandLine, TheBotsStyleAndTheWindowSize) {
    auto human = Parse({"--autoplay", "human", "--window", "1280x720"});
    ASSERT_TRUE(human.ok()) << human.error;
    EXPECT_TRUE(human.commandLine.autoplay);
    EXPECT_TRUE(human.commandLine.autoplayHuman);
    ASSERT_TRUE(human.commandLine.window);
    EXPECT_EQ(*human.commandLine.window, (std::pair<int, int>{1280, 720}));
    auto inline_ = Parse({"--autoplay=human"});
    EXPECT_TRUE(inline_.ok() && inline_.commandLine.autoplayHuman) << inline_.error;
    // The style after --autoplay is optional. Here the next word is a flag, so it must be read as
    // one and not be swallowed as the style.
    auto plain = Parse({"--autoplay", "--headless"});
    ASSERT_TRUE(plain.ok()) << plain.error;
    EXPECT_TRUE(plain.commandLine.autoplay);
    EXPECT_FALSE(plain.commandLine.autoplayHuman);
    EXPECT_TRUE(plain.commandLine.headless);
}

TEST(CommandLine, NoFlagsMeansAWindowWithNoLimits) {
    auto r = Parse({});
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.commandLine.headless);
    EXPECT_FALSE(r.commandLine.frames || r.commandLine.seconds || r.commandLine.seed);
}

TEST(CommandLine, RejectsBadArgumentsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Several rows sit just past a limit: 4294967296 is 2^32, 2023 has no 29 February, and hour 24
    // is one too many. A flag name after --frames does not count as its value, but "-1" after
    // --seconds does and is then refused as a number.
    const Case cases[] = {
        {{"--fly"}, "unknown flag '--fly'"},
        {{"headless"}, "unexpected argument 'headless'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames '0'"},
        {{"--frames", "12x"}, "--frames '12x'"},
        {{"--seconds", "-1"}, "--seconds '-1'"},
        {{"--seconds", "1e3"}, "--seconds '1e3'"},
        {{"--seconds", "nan"}, "--seconds 'nan'"},
        {{"--seed", "-3"}, "--seed '-3'"},
        {{"--seed", "4294967296"}, "--seed '4294967296'"},
        {{"--clock", "2023-02-29T10:00:00"}, "YYYY-MM-DDTHH:MM:SS"},
        {{"--clock", "2024-01-01 10:00:00"}, "YYYY-MM-DDTHH:MM:SS"},
        {{"--clock", "2024-01-01T24:00:00"}, "YYYY-MM-DDTHH:MM:SS"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--dump="}, "--dump needs a file"},
        {{"--at", "2"}, "--at needs --screenshot"},
        {{"--autoplay=robot"}, "the only style is human"},
        {{"--window", "1280"}, "--window '1280'"},
        {{"--window", "20x20"}, "--window '20x20'"},
    };
    for (const auto& c : cases) {
        auto r = Parse(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos)
            << "error '" << r.error << "' should mention '" << c.mentions << "'";
    }
}

// Nine lines give seven actions, since the comment and the blank line give none. The "\r\n" ending
// must not spoil the Y of the press, and the last line needs no newline.
TEST(InputScript, ReadsEveryActionInTimeOrder) {
    auto r = ParseInputScript(
        "# warm-up\n"
        "\n"
        "2.5 release\n"
        "1 press 360 200\r\n"
        "0.5 tap 10.5 1270\n"
        "3 click Canvas/MainPanel/startBtn\n"
        "4 clock +3600\n"
        "4 clock -60\n"
        "9 quit",
        "in.txt");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.actions.size(), 7u);
    using K = InputAction::Kind;
    EXPECT_EQ(r.actions[0].kind, K::Tap);
    EXPECT_FLOAT_EQ(r.actions[0].x, 10.5f);
    EXPECT_FLOAT_EQ(r.actions[0].y, 1270);
    EXPECT_EQ(r.actions[0].line, 5);
    EXPECT_EQ(r.actions[1].kind, K::Press);
    EXPECT_EQ(r.actions[2].kind, K::Release);
    EXPECT_EQ(r.actions[3].path, "Canvas/MainPanel/startBtn");
    EXPECT_DOUBLE_EQ(r.actions[4].shift, 3600);
    EXPECT_DOUBLE_EQ(r.actions[5].shift, -60);  // same time: file order kept
    EXPECT_EQ(r.actions[6].kind, K::Quit);
    EXPECT_DOUBLE_EQ(r.actions[6].at, 9);
}

TEST(InputScript, NamesTheFileAndLineOfABadLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"1 tap 1 2\nsoon tap 1 2\n", "in.txt:2: expected the time in seconds first"},
        {"1 jump\n", "in.txt:1: unknown action 'jump'"},
        {"1\n", "in.txt:1: missing the action"},
        {"1 tap 5\n", "in.txt:1: 'tap' takes X Y (screen pixels), got 1 word"},
        {"\n\n1 press a 2\n", "in.txt:3: X 'a' is not a number"},
        {"1 press 2 b\n", "in.txt:1: Y 'b' is not a number"},
        {"1 release now\n", "in.txt:1: 'release' takes nothing more"},
        {"1 click\n", "in.txt:1: 'click' takes a scene path"},
        {"1 clock soon\n", "in.txt:1: clock shift 'soon'"},
        {"-1 quit\n", "in.txt:1: expected the time"},
    };
    for (const auto& c : cases) {
        auto r = ParseInputScript(c.text, "in.txt");
        EXPECT_FALSE(r.ok());
        // One bad line discards the whole script, even when a good line came before it as in the
        // first row.
        EXPECT_TRUE(r.actions.empty());
        // rfind from position 0 matches only at the start, so the message must open with file and
        // line but may go on after the expected words.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << "got '" << r.error << "'";
    }
}

TEST(InputScript, MissingFileIsAnError) {
    auto r = LoadInputScript("/nonexistent/in.txt");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("/nonexistent/in.txt"), std::string::npos);
}

}  // namespace
}  // namespace lumen

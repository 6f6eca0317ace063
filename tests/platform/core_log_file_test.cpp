/*
 * Exercises the log's file output: which lines reach the file, how full files rotate, what a
 * failed open does, and how level names parse. The file tests share a fixture that gives each one
 * a new temporary directory and puts the log's level and echo back afterwards. That matters
 * because Log is used through static calls, so a setting left behind would reach later tests.
 * Contents are read back after CloseFile, while a LogCapture collects the same lines in memory for
 * comparison.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened yields an empty string, so a non-empty result also shows that the
// file exists.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six trailing X characters in place, which is why it needs a
        // writable string and why dir is taken from tmpl only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "lumen-log-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / "game.log";
        Log::SetEcho(false);
    }
    void TearDown() override {
        // The file is closed before its directory is removed.
        Log::CloseFile();
        Log::SetLevel(LogLevel::Info);
        Log::SetEcho(true);
        fs::remove_all(dir);
    }
    fs::path dir;
    fs::path file;
};

TEST_F(LogFile, LinesAreStampedAndTheLevelFiltersTheFileNotTheCaptures) {
    ASSERT_TRUE(Log::OpenFile(file));
    LogCapture capture;
    Log::SetLevel(LogLevel::Warning);
    Log::Info("quiet line");
    Log::Warning("loud line");
    Log::Debug("debug line");
    Log::SetLevel(LogLevel::Debug);
    Log::Debug("asked-for debug line");
    Log::CloseFile();
    Log::Info("after close");

    const std::string text = Read(file);
    EXPECT_EQ(text.find("quiet line"), std::string::npos);
    EXPECT_EQ(text.find("after close"), std::string::npos);
    // regex_match must cover the whole text, so this also proves that the file holds exactly these
    // two lines, in this order.
    const std::regex stamped(
        R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} warning: loud line\n)"
        R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} debug: asked-for debug line\n$)");
    EXPECT_TRUE(std::regex_match(text, stamped)) << text;
    EXPECT_EQ(capture.lines().size(), 5u) << "captures see every line";
}

TEST_F(LogFile, AFullFileMovesToDot1AndTheOneBeforeToDot2) {
    // A line in the stamped form takes about 55 bytes, so twelve come to roughly 660. Three files
    // of at most 200 bytes cannot hold that, so the oldest lines must be dropped.
    ASSERT_TRUE(Log::OpenFile(file, 200));
    for (int i = 0; i < 12; ++i) Log::Info("line number " + std::to_string(i) + " of the run");
    Log::CloseFile();
    const std::string current = Read(file), one = Read(file.string() + ".1"),
                      two = Read(file.string() + ".2");
    EXPECT_LE(current.size(), 200u);
    EXPECT_LE(one.size(), 200u);
    EXPECT_NE(current.find("line number 11 "), std::string::npos);
    EXPECT_FALSE(one.empty());
    EXPECT_FALSE(two.empty());
    EXPECT_FALSE(fs::exists(file.string() + ".3")) << "only two older files are kept";
    EXPECT_EQ(Read(file).find("line number 0 "), std::string::npos);

    // A new run appends, and rotates first when the file is already full.
    ASSERT_TRUE(Log::OpenFile(file, current.size()));
    // The limit passed above equals the file's present size, so there is no room for another byte
    // and the old content must move to .1 unchanged.
    Log::Info("next run");
    Log::CloseFile();
    EXPECT_EQ(Read(file.string() + ".1"), current);
    EXPECT_NE(Read(file).find("next run"), std::string::npos);
}

TEST_F(LogFile, AFileThatCannotBeOpenedIsAWarningNotAFailure) {
    LogCapture capture;
    // The parent folders do not exist and OpenFile does not create them.
    EXPECT_FALSE(Log::OpenFile(dir / "no" / "such" / "folder.log"));
    EXPECT_TRUE(capture.Contains("log: cannot write"));
    Log::Info("still logged");
    EXPECT_TRUE(capture.Contains("still logged"));
}

TEST(LogLevels, NamesReadInAnyCaseAndNothingElse) {
    EXPECT_EQ(Log::ParseLevel("DEBUG"), LogLevel::Debug);
    EXPECT_EQ(Log::ParseLevel("Error"), LogLevel::Error);
    // Abbreviations are refused; the loop below checks that what LevelName gives parses back to
    // the same level.
    EXPECT_EQ(Log::ParseLevel("warn"), std::nullopt);
    EXPECT_EQ(Log::ParseLevel(""), std::nullopt);
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        EXPECT_EQ(Log::ParseLevel(Log::LevelName(l)), l);
}

}  // namespace
}  // namespace engine

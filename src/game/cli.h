// The lumenroad command line and its scripted-input file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace lumen {

// One line of an --input script. Times are seconds of game time since the start of the run;
// screen positions are pixels of the 720 x 1280 reference screen, origin at the bottom left.
struct InputAction {
    enum class Kind { Tap, Press, Release, Click, Clock, Quit };
    double at = 0;
    Kind kind = Kind::Tap;
    float x = 0;
    float y = 0;
    std::string path;  // Click: scene path such as "Canvas/MainPanel/startBtn"
    double shift = 0;  // Clock: seconds the wall clock jumps (may be negative)
    int line = 0;      // line in the script, for log lines
};

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<std::uint32_t> seed;
    std::optional<std::int64_t> clock;  // local wall clock, seconds since 1970-01-01T00:00:00
    std::optional<std::string> inputFile;
    bool autoplay = false;
    bool autoplayHuman = false;  // --autoplay human: slower to react, buys income too
    std::optional<std::string> screenshot;
    std::optional<double> screenshotAt;
    std::optional<std::string> dump;
    std::optional<std::string> gallery;
    // The window's size in desktop points, any shape (the game keeps its own inside).
    std::optional<std::pair<int, int>> window;
    // Installing and running outside the build tree.
    bool version = false;
    std::optional<std::string> assetsDir;      // --assets DIR, else found beside the binary
    std::optional<engine::LogLevel> logLevel;  // --log-level, else LUMENROAD_LOG_LEVEL
};

struct CommandLineResult {
    CommandLine commandLine;
    std::string error;  // empty when the arguments were understood
    bool ok() const { return error.empty(); }
};

struct InputScriptResult {
    std::vector<InputAction> actions;  // in time order (stable for equal times)
    std::string error;                 // "FILE:LINE: what is wrong", empty when fine
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Accepts "--flag value" and "--flag=value".
CommandLineResult ParseCommandLine(std::span<const std::string> args);

// Parses the text of an --input script; fileName only names it in the error.
InputScriptResult ParseInputScript(std::string_view text, std::string_view fileName);

// Reads and parses an --input script file.
InputScriptResult LoadInputScript(const std::string& path);

// The files the command line names, checked before the game starts: --dump and
// --screenshot go into folders that exist (a typo must not create folders up to the root),
// --input is a file, not a folder. Empty when all is well, else the usage error.
std::string CheckCommandLineFiles(const CommandLine& cl);

// Bounds of script values: a coordinate further off the screen, or a clock jump past this
// many seconds (about 300 years), is a typo rather than a test.
inline constexpr double kMaxScriptCoordinate = 100000;
inline constexpr double kMaxClockShift = 1e10;

// "YYYY-MM-DDTHH:MM:SS" to seconds since 1970-01-01T00:00:00 of the same clock.
std::optional<std::int64_t> ParseClock(std::string_view text);

// The --help text.
std::string UsageText();

// The --version line: "lumenroad VERSION".
std::string VersionText();

// The log level LUMENROAD_LOG_LEVEL asks for (`value` is its text, null when unset); a value
// that is not a level gives none and a warning for the log in `warning`.
std::optional<engine::LogLevel> LogLevelFromEnvironment(const char* value, std::string& warning);

}  // namespace lumen

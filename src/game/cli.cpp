/*
 * Turns the program's arguments and the text of an input script into checked values, or into one
 * message that says what is wrong. ParseCommandLine walks the arguments once from left to right,
 * CheckCommandLineFiles looks at the folders a filled CommandLine names, and LoadInputScript reads
 * a script and hands its text to ParseInputScript. The small parsers answer nullopt for bad text
 * and the checkers answer an empty string when all is well; their callers add the flag or the
 * script line to the message. The first problem ends the work, and no state is kept between calls.
 */
#include "game/cli.h"
#include "platform/core/decimal.h"

#include "platform/store/files.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "lumen_version.h"

namespace lumen {
namespace {

// Accepts a whole number only if the entire text is used up: "12x" and "" give nullopt, and so
// does a value too large for 64 bits.
std::optional<std::int64_t> ParseInt(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // from_chars takes a leading minus but no plus, so the plus has to go first.
    if (s.front() == '+') s.remove_prefix(1);
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Plain decimals only: "3", "2.5", ".5", "-1.25"; no exponents, no inf/nan.
std::optional<double> ParseDecimal(std::string_view s) {
    // The scan below settles the grammar before any conversion: one optional sign, digits, at most
    // one dot. "1e5" stops at the 'e', "1.2.3" at the second dot.
    if (s.empty()) return std::nullopt;
    std::string_view digits = s;
    if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
    bool sawDigit = false;
    bool sawDot = false;
    for (char c : digits) {
        if (c >= '0' && c <= '9') {
            sawDigit = true;
        } else if (c == '.' && !sawDot) {
            sawDot = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone "." or "-" passes the scan and is turned away here.
    if (!sawDigit) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = engine::DecimalFromChars(s.data(), s.data() + s.size(), v);
    // Even well-formed text can fail: a number with hundreds of digits does not fit a double.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Needs a real calendar date, which ParseClock has checked. Years are counted from March, so that
// a leap day falls at the very end of its year and shifts no later month.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Howard Hinnant's days_from_civil: proleptic Gregorian days since 1970-01-01.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. For 2024-03-01 the era is 5, yoe 24, doy 0 and doe 24 *
    // 365 + 6 = 8766; 5 * 146097 + 8766 - 719468 gives day 19783.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March becomes month 0 and February month 11; (153 * month + 2) / 5 is the number of days
    // before that month, such as 31 for April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the distance from 0000-03-01 to 1970-01-01, which makes the latter day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// A century year needs to be divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since m - 1 indexes the table.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// The words are views into `line`, so they last no longer than the text behind it. Runs of blanks
// yield no empty words, and a blank line yields an empty list.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// The flags for running an installed or moved game: where its assets are and how much it
// logs. Empty when `flag` took `value`, else what is wrong.
constexpr std::string_view kDesktopFlags[] = {"--assets", "--log-level"};

// A name in kDesktopFlags needs its own branch here as well: a flag that matches neither branch
// comes back as taken, with nothing stored.
std::string ParseDesktopFlag(CommandLine& cl, std::string_view flag, const std::string& value) {
    if (flag == "--assets") {
        // These flags return before the general check for empty names in ParseCommandLine, so the
        // folder name is checked here.
        if (value.empty()) return "--assets needs a folder name";
        cl.assetsDir = value;
    } else if (flag == "--log-level") {
        auto level = engine::Log::ParseLevel(value);
        if (!level)
            return "--log-level " + Quote(value) + ": expected debug, info, warning or error";
        cl.logLevel = *level;
    }
    return {};
}

}  // namespace

// Returns seconds since 1970-01-01T00:00:00 with no time zone applied. 2024-03-01T09:30:00 is day
// 19783, so 19783 * 86400 + 34200 = 1709285400.
std::optional<std::int64_t> ParseClock(std::string_view t) {
    // Exactly YYYY-MM-DDTHH:MM:SS.
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' ||
        t[16] != ':') {
        return std::nullopt;
    }
    // Reads a fixed run of digits; signs and blanks are refused, so "+9" cannot stand for an hour.
    // The length check above keeps the positions within the text.
    auto field = [&](size_t pos, size_t len) -> std::optional<int> {
        int v = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (t[i] < '0' || t[i] > '9') return std::nullopt;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    auto y = field(0, 4), mo = field(5, 2), d = field(8, 2);
    auto h = field(11, 2), mi = field(14, 2), s = field(17, 2);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    // The order matters: the month is tested before DaysInMonth uses it as an index. A second of
    // 60 is refused.
    if (*y < 1970 || *mo < 1 || *mo > 12 || *d < 1 || *d > DaysInMonth(*y, *mo) || *h > 23 ||
        *mi > 59 || *s > 59) {
        return std::nullopt;
    }
    const std::int64_t days =
        DaysFromCivil(*y, static_cast<unsigned>(*mo), static_cast<unsigned>(*d));
    return days * 86400 + *h * 3600 + *mi * 60 + *s;
}

// A flag given twice keeps its last value, so "--frames 10 --frames 20" stops after 20. On failure
// the result still holds what was read before the bad flag; check `error` before using the command
// line.
CommandLineResult ParseCommandLine(std::span<const std::string> args) {
    CommandLineResult result;
    CommandLine& cl = result.commandLine;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // The one short flag is rewritten here, as everything below expects two dashes.
        if (arg == "-h") arg = "--help";
        std::string_view flag = arg;
        std::optional<std::string> inlineValue;
        if (arg.starts_with("--")) {
            // Splits at the first '=', so a value may contain more of them. "--seed=" counts as a
            // value that is empty, not as a missing one.
            if (auto eq = arg.find('='); eq != std::string_view::npos) {
                flag = arg.substr(0, eq);
                inlineValue = std::string(arg.substr(eq + 1));
            }
        } else {
            return fail("unexpected argument " + Quote(arg) + " (flags start with --)");
        }

        // Flags that take no value.
        auto noValue = [&](bool& target) -> bool {
            // "--headless=" is refused too, since an empty inline value is still a value.
            if (inlineValue) return false;
            target = true;
            return true;
        };
        if (flag == "--autoplay") {
            // An optional style: "human" (also as --autoplay=human).
            std::optional<std::string> style = inlineValue;
            // Takes the next word only if it is exactly "human". In "--autoplay fast" the word is
            // left to the loop and fails there as an unexpected argument; "--autoplay=fast" fails
            // on the style check.
            if (!style && i + 1 < args.size() && args[i + 1] == "human") style = args[++i];
            if (style && *style != "human")
                return fail("--autoplay " + Quote(*style) + ": the only style is human");
            cl.autoplay = true;
            cl.autoplayHuman = style.has_value();
            continue;
        }
        // --help and --version do not end the loop, so a bad flag after them is still an error.
        if (flag == "--help" || flag == "--headless" || flag == "--version") {
            bool& target = flag == "--help"       ? cl.help
                           : flag == "--headless" ? cl.headless
                                                  : cl.version;
            if (!noValue(target)) return fail(std::string(flag) + " takes no value");
            continue;
        }

        static constexpr std::string_view kValued[] = {
            "--frames", "--seconds", "--data-dir",   "--seed",    "--clock", "--input",
            "--at",     "--dump",    "--screenshot", "--gallery", "--window"};
        const bool desktopFlag = std::find(std::begin(kDesktopFlags), std::end(kDesktopFlags),
                                           flag) != std::end(kDesktopFlags);
        // Unknown names are caught before a value is looked for, so a misspelt last flag is
        // reported as unknown and not as lacking a value. A new flag with a value must be listed
        // in one of the two tables.
        if (!desktopFlag &&
            std::find(std::begin(kValued), std::end(kValued), flag) == std::end(kValued)) {
            return fail("unknown flag " + Quote(flag) + " (see --help)");
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            value = args[++i];
        } else {
            return fail(std::string(flag) + " needs a value");
        }
        if (desktopFlag) {
            if (auto e = ParseDesktopFlag(cl, flag, value); !e.empty()) return fail(e);
            continue;
        }
        const std::string what = std::string(flag) + " " + Quote(value);

        if (flag == "--frames") {
            auto n = ParseInt(value);
            if (!n || *n < 1) return fail(what + ": expected a whole number of frames, 1 or more");
            cl.frames = *n;
        } else if (flag == "--seconds" || flag == "--at") {
            // Both flags share the parser but not the range: a run must last longer than 0
            // seconds, while a shot at 0 is allowed. A nullopt fails one of the two tests, so the
            // dereference after them has a value.
            auto s = ParseDecimal(value);
            if (flag == "--seconds" && (!s || *s <= 0)) {
                return fail(what + ": expected seconds above 0, such as 10 or 2.5");
            }
            if (flag == "--at" && (!s || *s < 0)) {
                return fail(what + ": expected seconds, 0 or more, such as 2 or 0.5");
            }
            (flag == "--seconds" ? cl.seconds : cl.screenshotAt) = *s;
        } else if (flag == "--seed") {
            auto n = ParseInt(value);
            // The upper limit is the largest 32-bit value, so the cast below loses nothing.
            if (!n || *n < 0 || *n > 0xffffffffLL) {
                return fail(what + ": expected a whole number from 0 to 4294967295");
            }
            cl.seed = static_cast<std::uint32_t>(*n);
        } else if (flag == "--clock") {
            auto c = ParseClock(value);
            if (!c) {
                return fail(what +
                            ": expected a date and time YYYY-MM-DDTHH:MM:SS from 1970 on, "
                            "such as 2024-03-01T09:30:00");
            }
            cl.clock = *c;
        } else if (flag == "--window") {
            const size_t x = value.find('x');
            // Without an 'x' both sides stay empty. The split is at the first 'x', so "1280x720x2"
            // leaves "720x2" as the height, which ParseInt refuses.
            const auto w = x == std::string::npos ? std::nullopt : ParseInt(value.substr(0, x));
            const auto h = x == std::string::npos ? std::nullopt : ParseInt(value.substr(x + 1));
            if (!w || !h || *w < 100 || *h < 100 || *w > 16384 || *h > 16384) {
                return fail(what +
                            ": expected a size WIDTHxHEIGHT from 100 to 16384, "
                            "such as 1280x720");
            }
            cl.window = std::pair<int, int>{static_cast<int>(*w), static_cast<int>(*h)};
        } else if (value.empty()) {
            // The number, clock and window branches above refuse an empty value themselves; this
            // one guards the names stored below, so it has to stay ahead of them.
            return fail(std::string(flag) + " needs a file or folder name");
        } else if (flag == "--data-dir") {
            cl.dataDir = value;
        } else if (flag == "--input") {
            cl.inputFile = value;
        } else if (flag == "--dump") {
            cl.dump = value;
        } else if (flag == "--screenshot") {
            cl.screenshot = value;
        } else if (flag == "--gallery") {
            cl.gallery = value;
        }
    }
    // Checked after the loop so that the two flags may come in either order.
    if (cl.screenshotAt && !cl.screenshot) return fail("--at needs --screenshot FILE");
    return result;
}

namespace {

// The checks of script values, apart from the parser's grammar. A long word is cut in the
// message: fifty digits tell nothing more than twenty.
std::string Shown(std::string_view word) {
    // A word of 30 characters shows its first 24, with the dots after the closing quote.
    return Quote(word.substr(0, 24)) + (word.size() > 24 ? "..." : "");
}

// The limit itself is allowed, and so are negative positions within it.
std::string CheckCoordinate(std::string_view name, std::string_view word, double value) {
    if (std::fabs(value) <= kMaxScriptCoordinate) return {};
    return std::string(name) + " " + Shown(word) + " is out of range (at most " +
           std::to_string(static_cast<int>(kMaxScriptCoordinate)) + " pixels either way)";
}

std::string CheckClockShift(std::string_view word, double shift) {
    if (std::fabs(shift) <= kMaxClockShift) return {};
    // The limit is written out in this text, not taken from the constant, so a change to
    // kMaxClockShift needs an edit here.
    return "clock shift " + Shown(word) + " is too large (at most 10000000000 seconds either way)";
}

}  // namespace

// Gives either the full list of actions sorted by time or an error with no actions at all. Empty
// text is a valid script without actions.
InputScriptResult ParseInputScript(std::string_view text, std::string_view fileName) {
    InputScriptResult result;
    // The mark would otherwise stick to the first word and fail as a bad time, with nothing
    // visible to explain it.
    if (text.starts_with("\xEF\xBB\xBF")) {
        result.error = std::string(fileName) +
                       ":1: the file starts with a UTF-8 byte-order mark (an invisible "
                       "character); save it without one";
        return result;
    }
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Lines ending in CR LF read the same as lines ending in LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto words = SplitWords(line);
        // A '#' starts a comment only as the first thing on a line; in "1 tap 10 20 # note" the
        // last two words count as arguments and the line fails with 4 words.
        if (words.empty() || words[0].starts_with("#")) {
            if (end == text.size()) break;
            continue;
        }
        auto fail = [&](const std::string& message) {
            // Drops the actions already read, so a script with one bad line runs none of them.
            result.actions.clear();
            result.error = std::string(fileName) + ":" + std::to_string(lineNo) + ": " + message;
            return result;
        };
        InputAction a;
        a.line = lineNo;
        auto at = ParseDecimal(words[0]);
        if (!at || *at < 0) {
            return fail("expected the time in seconds first (such as 1.5), got " + Quote(words[0]));
        }
        a.at = *at;
        if (words.size() < 2) return fail("missing the action after the time");
        const std::string_view verb = words[1];
        // Cannot wrap below zero, as at least two words are present by now.
        const size_t argc = words.size() - 2;
        // Each verb calls this before it reads words[2] or words[3], which exist only if the count
        // is right.
        auto expectArgs = [&](size_t n, std::string_view usage) -> std::string {
            if (argc == n) return {};
            return "'" + std::string(verb) + "' takes " + std::string(usage) + ", got " +
                   std::to_string(argc) + (argc == 1 ? " word" : " words");
        };
        if (verb == "tap" || verb == "press") {
            if (auto e = expectArgs(2, "X Y (screen pixels)"); !e.empty()) return fail(e);
            auto x = ParseDecimal(words[2]);
            auto y = ParseDecimal(words[3]);
            if (!x) return fail("X " + Quote(words[2]) + " is not a number");
            if (!y) return fail("Y " + Quote(words[3]) + " is not a number");
            // The range is tested on the double, before the value is narrowed to float.
            if (auto e = CheckCoordinate("X", words[2], *x); !e.empty()) return fail(e);
            if (auto e = CheckCoordinate("Y", words[3], *y); !e.empty()) return fail(e);
            a.kind = verb == "tap" ? InputAction::Kind::Tap : InputAction::Kind::Press;
            a.x = static_cast<float>(*x);
            a.y = static_cast<float>(*y);
        } else if (verb == "release" || verb == "quit") {
            if (auto e = expectArgs(0, "nothing more"); !e.empty()) return fail(e);
            a.kind = verb == "release" ? InputAction::Kind::Release : InputAction::Kind::Quit;
        } else if (verb == "click") {
            if (auto e = expectArgs(1, "a scene path such as Canvas/MainPanel/startBtn");
                !e.empty()) {
                return fail(e);
            }
            a.kind = InputAction::Kind::Click;
            // Copied, because the words point into the script text. A path with a blank in it
            // splits into two words and fails the count above.
            a.path = std::string(words[2]);
        } else if (verb == "clock") {
            if (auto e = expectArgs(1, "+SECONDS (such as +3600)"); !e.empty()) return fail(e);
            // The plus is optional and a minus is accepted, so "-60" shifts by minus 60 seconds.
            auto s = ParseDecimal(words[2]);
            if (!s) return fail("clock shift " + Quote(words[2]) + " is not +SECONDS");
            if (auto e = CheckClockShift(words[2], *s); !e.empty()) return fail(e);
            a.kind = InputAction::Kind::Clock;
            a.shift = *s;
        } else {
            return fail("unknown action " + Quote(verb) +
                        " (expected tap, press, release, click, clock or quit)");
        }
        result.actions.push_back(std::move(a));
        if (end == text.size()) break;
    }
    // Stable, so actions with the same time keep the order of their lines: a press and a release
    // both at 1.5 stay press first.
    std::stable_sort(result.actions.begin(), result.actions.end(),
                     [](const InputAction& l, const InputAction& r) { return l.at < r.at; });
    return result;
}

InputScriptResult LoadInputScript(const std::string& path) {
    // Tested before reading so that a folder gets its own message.
    if (engine::Files::IsFolder(path)) {
        InputScriptResult r;
        r.error = path + ": is a folder, not an input script";
        return r;
    }
    const std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) {
        InputScriptResult r;
        r.error = path + ": cannot read the input script";
        return r;
    }
    // The path serves as the file name in messages, giving "path:line: ..." for a bad line.
    return ParseInputScript(*text, path);
}

// Returns the first problem found, outputs before the input, or an empty string. A missing output
// folder is reported, not created.
std::string CheckCommandLineFiles(const CommandLine& cl) {
    namespace fs = std::filesystem;
    const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
        {"--dump", &cl.dump}, {"--screenshot", &cl.screenshot}};
    for (const auto& [flag, file] : outputs) {
        if (!*file) continue;
        const fs::path folder = fs::path(**file).parent_path();
        // A bare name such as "shot.png" has no parent path and needs no folder check;
        // "out/shot.png" needs the folder "out".
        if (!folder.empty() && !engine::Files::IsFolder(folder)) {
            return std::string(flag) + " " + Quote(**file) + ": the folder " +
                   Quote(folder.string()) + " does not exist";
        }
        if (engine::Files::IsFolder(**file))
            return std::string(flag) + " " + Quote(**file) + ": is a folder";
    }
    if (cl.inputFile && engine::Files::IsFolder(*cl.inputFile))
        return "--input " + Quote(*cl.inputFile) + ": is a folder, not an input script";
    return {};
}

// Typed by hand, so a flag added to ParseCommandLine needs its line here too. The raw string is
// broken around LUMEN_VERSION, which has to be a string literal for the pieces to join; a closing
// parenthesis directly before a double quote would end the text early.
std::string UsageText() {
    return R"(usage: lumenroad [flags]

  (no flags)                play in a window
  --headless                no window, no audio; fixed 1/60 s frames, as fast as possible
  --frames N                stop after N frames
  --seconds S               stop after S seconds of game time
  --data-dir DIR            persistent-data folder (prefs, table overrides in DIR/)" LUMEN_VERSION
           R"(/,
                            analytics log, lumenroad.log); headless runs without it keep
                            nothing between runs
  --seed N                  random seed (0 to 4294967295)
  --clock YYYY-MM-DDTHH:MM:SS
                            start the local wall clock there
  --input FILE              scripted input, one action a line, in time order; '#' starts a
                            comment line:
                              AT tap X Y | AT press X Y | AT release | AT click PATH
                              AT clock +SECONDS | AT quit
                            AT in real seconds from the start (they run on while the game
                            stands still); X Y in pixels of the 720 x 1280 reference screen
                            (not the window), origin at the bottom left
  --autoplay [human]        a bot plays the game; "human" reacts as a person does (about a
                            quarter of a second late) and buys income upgrades too
  --screenshot FILE         write a PNG of a frame (offscreen rendering, no display needed)
  --at S                    ... of the frame at S seconds (default: the last frame)
  --dump FILE               on exit write the game state as JSON
  --gallery FILE            render every sprite under the assets folder into one labelled PNG
  --window WxH              open the window at this size (any shape: the game is
                            letterboxed); with --screenshot, the shot is of the window
  --assets DIR              the game's assets folder (default: the installed one beside the
                            binary, else the source tree's)
  --log-level LEVEL         debug, info, warning or error (default: info, or the
                            LUMENROAD_LOG_LEVEL environment variable)
  --version                 print the version and exit
  -h, --help                show this text

exit status:
  0  the run ended normally (quit, --frames, --seconds or the window closed)
  1  the run failed: no display, missing assets, damaged game data, a file that cannot be
     written
  2  a bad flag, value or --input line
)";
}

std::string VersionText() {
    return "lumenroad " LUMEN_VERSION "\n";
}

// A bad value is a warning and not an error: the caller gets nullopt, as for an unset or empty
// variable, and `warning` is written in that case alone.
std::optional<engine::LogLevel> LogLevelFromEnvironment(const char* value, std::string& warning) {
    if (!value || !*value) return std::nullopt;
    auto level = engine::Log::ParseLevel(value);
    if (!level) {
        warning = "LUMENROAD_LOG_LEVEL " + Quote(value) +
                  " is not debug, info, warning or error; logging at info";
    }
    return level;
}

}  // namespace lumen

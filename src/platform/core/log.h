#pragma once
// The engine's debug log: plain lines, written to stderr and kept in a ring of the last lines
// (for --dump); optionally also appended, with the date and time, to a log file that rotates
// when it grows. A LogCapture collects the lines written while it lives (tests).
// Works with or without a running Engine.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static std::vector<LogLine> Recent(size_t count);  // oldest first
    static void SetRingCapacity(size_t lines);         // 256 by default
    static void SetEcho(bool toStderr);                // on by default

    // Lines below `level` are not written to stderr or the file (Info by default); the ring
    // keeps Info and above whatever the level, debug lines only when Debug is asked for.
    // Captures see every line.
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // "debug", "info", "warning" or "error" (any case); none for anything else.
    static std::optional<LogLevel> ParseLevel(std::string_view name);
    static std::string_view LevelName(LogLevel level);

    // From now on lines are also appended to `file`, each stamped with the local date and
    // time. Before the file passes `maxBytes` it moves to "<file>.1" (the older one to
    // "<file>.2", the one before is dropped). False, and a warning, when it cannot be opened.
    static constexpr std::uintmax_t kFileLimit = 1024 * 1024;
    static bool OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes = kFileLimit);
    static void CloseFile();
};

class LogCapture {
  public:
    // While alive, lines are also collected here; with echo off they skip stderr.
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    int Count(LogLevel level) const;
    bool Contains(std::string_view fragment) const;  // any line containing it
    void Clear() { lines_.clear(); }

  private:
    friend class Log;
    std::vector<LogLine> lines_;
    bool echo_;
};

}  // namespace engine

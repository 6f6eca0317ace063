#pragma once
// The engine's debug log: plain lines, written to stderr and kept in a ring of the last lines
// (for --dump). A LogCapture collects the lines written while it lives (tests).
// Works with or without a running Engine.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static std::vector<LogLine> Recent(size_t count);  // oldest first
    static void SetRingCapacity(size_t lines);         // 256 by default
    static void SetEcho(bool toStderr);                // on by default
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

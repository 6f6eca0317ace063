#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <deque>

namespace engine {
namespace {

// The log must work before any Engine exists (start-up, plain tests), so it keeps its own
// small state here rather than in the engine.
struct LogState {
    std::deque<LogLine> ring;
    size_t capacity = 256;
    bool echo = true;
    std::vector<LogCapture*> captures;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Info:
            break;
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = state();
    LogLine line{level, std::string(text)};
    bool echo = s.echo;
    for (LogCapture* c : s.captures) {
        c->lines_.push_back(line);
        echo = echo && c->echo_;
    }
    if (echo)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (s.capacity == 0) return;
    s.ring.push_back(std::move(line));
    while (s.ring.size() > s.capacity) s.ring.pop_front();
}

std::vector<LogLine> Log::Recent(size_t count) {
    const auto& ring = state().ring;
    count = std::min(count, ring.size());
    return {ring.end() - static_cast<long>(count), ring.end()};
}

void Log::SetRingCapacity(size_t lines) {
    LogState& s = state();
    s.capacity = lines;
    while (s.ring.size() > s.capacity) s.ring.pop_front();
}

void Log::SetEcho(bool toStderr) {
    state().echo = toStderr;
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
    state().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::erase(state().captures, this);
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    });
}

}  // namespace engine

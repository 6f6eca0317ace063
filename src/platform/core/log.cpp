/*
 * Hands each log line to the registered captures, stderr, an open file and a ring of recent lines,
 * with Write deciding by level and echo which of them get it. All share one static state that has
 * no lock, so threads must not log at the same time. For the file, OpenFile sets path and limit,
 * Reopen measures what is there, and WriteToFile rotates before a line that would pass the limit.
 */
#include "platform/core/log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <deque>
#include <memory>

namespace engine {
namespace {

// unique_ptr skips its deleter for null, so fclose is not called on a file that failed to open.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The log must work before any Engine exists (start-up, plain tests), so it keeps its own
// small state here rather than in the engine.
struct LogState {
    std::deque<LogLine> ring;
    size_t capacity = 256;
    bool echo = true;
    LogLevel level = LogLevel::Info;
    // Not owned: a LogCapture enters itself on construction and leaves on destruction.
    std::vector<LogCapture*> captures;
    std::unique_ptr<std::FILE, FileCloser> file;
    std::filesystem::path filePath;
    std::uintmax_t fileLimit = Log::kFileLimit;
    // Read from disk on opening, then counted up with each line, which saves a stat per write.
    std::uintmax_t fileSize = 0;
};

LogState& state() {
    // Created on the first call, so logging also works from the initialisers of other static
    // objects.
    static LogState s;
    return s;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug: ";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Info:
            break;
    }
    return "";
}

// Local time; strftime has no field for milliseconds, so they are appended after it.
std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(millis));
    return text;
}

std::filesystem::path Numbered(const std::filesystem::path& file, int n) {
    return file.string() + "." + std::to_string(n);
}

// Opens (appending) the file named in the state; false when it cannot.
bool Reopen(LogState& s) {
    // If this fails the file stays null, and later lines skip the file.
    s.file.reset(std::fopen(s.filePath.c_str(), "ab"));
    if (!s.file) return false;
    // stat and std::rename rather than std::filesystem's operations, which the browser
    // build's C++ library lacks.
    struct stat st;
    s.fileSize = ::stat(s.filePath.c_str(), &st) == 0 ? static_cast<std::uintmax_t>(st.st_size) : 0;
    return true;
}

// Moves file -> file.1 -> file.2 and starts a new file, so the log never grows without end
// and the run before the last one is still there to read.
void Rotate(LogState& s) {
    s.file.reset();
    // The older file must move first, or the next rename would overwrite it. Results are ignored
    // because file.1 does not exist at the first rotation.
    std::rename(Numbered(s.filePath, 1).c_str(), Numbered(s.filePath, 2).c_str());
    std::rename(s.filePath.c_str(), Numbered(s.filePath, 1).c_str());
    Reopen(s);
}

void WriteToFile(LogState& s, LogLevel level, std::string_view text) {
    const std::string stamp = Timestamp();
    const char* name = level == LogLevel::Info ? "info: " : Prefix(level);
    // Must match the format printed below: stamp, space, level, text, newline. "hello" at Info
    // takes 23 + 1 + 6 + 5 + 1 = 36 bytes.
    const std::uintmax_t bytes =
        stamp.size() + 1 + std::char_traits<char>::length(name) + text.size() + 1;
    // With a limit of 100 and 80 bytes used, a line of 36 rotates first. A line longer than the
    // whole limit still goes into an empty file, since rotating that would gain nothing.
    if (s.fileSize > 0 && s.fileSize + bytes > s.fileLimit) Rotate(s);
    // Rotate may have failed to open the new file.
    if (!s.file) return;
    std::fprintf(s.file.get(), "%s %s%.*s\n", stamp.c_str(), name, static_cast<int>(text.size()),
                 text.data());
    // Flushed line by line: the file is read most after a crash.
    std::fflush(s.file.get());
    s.fileSize += bytes;
}

}  // namespace

void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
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
    // Captures receive lines of every level, even those below the set one. One capture with echo
    // off silences stderr, but not the file.
    for (LogCapture* c : s.captures) {
        c->lines_.push_back(line);
        echo = echo && c->echo_;
    }
    const bool shown = level >= s.level;
    if (echo && shown)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (shown && s.file) WriteToFile(s, level, text);
    // The ring keeps Info and above even when the set level is Warning or Error; Debug lines enter
    // it just when the level is Debug.
    if (s.capacity == 0 || level < std::min(s.level, LogLevel::Info)) return;
    s.ring.push_back(std::move(line));
    while (s.ring.size() > s.capacity) s.ring.pop_front();
}

std::vector<LogLine> Log::Recent(size_t count) {
    const auto& ring = state().ring;
    // Asking for more than is held gives the whole ring, oldest line first.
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

void Log::SetLevel(LogLevel level) {
    state().level = level;
}

LogLevel Log::Level() {
    return state().level;
}

// Case is ignored but the full word is needed: "WARNING" is read, "warn" is not. The unsigned char
// matters, as tolower is undefined for negative values.
std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        if (lower == LevelName(level)) return level;
    }
    return std::nullopt;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

bool Log::OpenFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    LogState& s = state();
    s.file.reset();
    s.filePath = file;
    // With a limit of 0 an empty file would already count as full and be rotated on opening.
    s.fileLimit = std::max<std::uintmax_t>(maxBytes, 1);
    if (!Reopen(s)) {
        Warning("log: cannot write " + file.string() + "; logging to the terminal only");
        return false;
    }
    if (s.fileSize >= s.fileLimit) Rotate(s);
    // Tested again because Rotate reopens the file and may fail.
    return static_cast<bool>(s.file);
}

void Log::CloseFile() {
    state().file.reset();
}

LogCapture::LogCapture(bool echo) : echo_(echo) {
    // Registers its own address, so the object must stay in place until its destructor removes it.
    state().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::erase(state().captures, this);
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.level == level; }));
}

// Searches line by line; a fragment that spans two lines is not found.
bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    });
}

}  // namespace engine

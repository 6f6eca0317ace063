/*
 * Turns each analytics event into one line of text and appends it to a log file with plain POSIX
 * calls. Send is the whole path: it opens the file if needed, formats the line, lets RotateFor
 * move a full file aside, then writes. Send calls Open every time, so an open that failed is tried
 * again with the next event, while complained_ keeps the message about it to one. Rotation is
 * decided on size_, which is read when the file opens and must grow with each write.
 */
#include "platform/services/desktop_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/files.h"

namespace engine {

namespace {

double SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::filesystem::path folder, Now now, long long maxBytes)
    : file_(folder.empty() ? std::filesystem::path() : folder / kFileName),
      now_(now ? std::move(now) : Now(SystemNow)),
      maxBytes_(maxBytes),
      queue_(folder.empty() ? nullptr : std::make_unique<AnalyticsLogQueue>(folder)) {}

DesktopAnalytics::~DesktopAnalytics() {
    if (fd_ >= 0) ::close(fd_);
}

void DesktopAnalytics::Initialize() {
    if (Open()) Log::Info("(ANALYTICS) Desktop: events go to " + file_.string());
}

bool DesktopAnalytics::Open() {
    if (fd_ >= 0) return true;
    if (file_.empty()) {
        if (!complained_) Log::Warning("(ANALYTICS) Desktop: no data folder; events are dropped");
        complained_ = true;
        return false;
    }
    if (!triedFolder_) {
        triedFolder_ = true;  // MakeDirs reports its own failure, once
        Files::MakeDirs(file_.parent_path());
    }
    // Not through a link: the log must not write into a file someone pointed it at.
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ >= 0) {
        struct stat st {};
        // The file may already hold lines of an earlier run, so counting starts from its present
        // length.
        size_ = ::fstat(fd_, &st) == 0 ? static_cast<long long>(st.st_size) : 0;
    }
    if (fd_ < 0 && !complained_) {
        Log::Error("(ANALYTICS) Desktop: cannot open " + file_.string() + " (" +
                   std::strerror(errno) + "); events are dropped");
        complained_ = true;
    }
    return fd_ >= 0;
}

void DesktopAnalytics::RotateFor(std::size_t next) {
    // An empty file is not rotated, so a single line longer than the cap is still written. With a
    // cap of 100 and size_ at 90, a line of 10 bytes stays and one of 11 starts a new file.
    if (size_ == 0 || size_ + static_cast<long long>(next) <= maxBytes_) return;
    ::close(fd_);
    fd_ = -1;
    std::filesystem::path old = file_;
    old += ".1";
    std::string why;
    if (!Files::Rename(file_, old, &why))
        Log::Error("(ANALYTICS) Desktop: cannot move " + file_.string() + " aside (" + why + ")");
    Open();
}

void DesktopAnalytics::Send(const AnalyticsEvent& event) {
    if (!Open()) return;
    std::string text = AnalyticsLine(now_(), event);
    text.push_back('\n');
    RotateFor(text.size());
    if (fd_ < 0) return;
    // One write per line with O_APPEND: lines never interleave and nothing waits in a buffer.
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd_, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Log::Error("(ANALYTICS) Desktop: cannot write " + file_.string() + " (" +
                       std::strerror(errno) + ")");
            return;
        }
        // A write may take only part of the line; the loop sends the rest, and size_ counts the
        // bytes that went out.
        rest.remove_prefix(static_cast<size_t>(n));
        size_ += n;
    }
    ++written_;
}

}  // namespace engine

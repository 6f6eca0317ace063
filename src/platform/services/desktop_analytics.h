#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/services/analytics_log_queue.h"
#include "platform/services/analytics_service.h"

namespace engine {

// Analytics on the desktop: every event becomes one JSON line appended to analytics.jsonl
// in the persistent-data folder, written through at once (a crash loses no earlier line).
// Each line is the event's ToJson with "time" first: seconds since 1970 by `now`. A file
// that reaches `maxBytes` becomes analytics.jsonl.1 (replacing the one before) and a new one
// starts, so the log never fills the disk; a symbolic link in the file's place is refused.
// The log is also the queue of events for the game-data server (AnalyticsLogQueue).
class DesktopAnalytics : public AnalyticsService {
  public:
    using Now = std::function<double()>;

    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr long long kMaxBytes = 4 << 20;

    // folder empty: events go nowhere (logged once). now: the system clock when empty.
    explicit DesktopAnalytics(std::filesystem::path folder, Now now = {},
                              long long maxBytes = kMaxBytes);
    ~DesktopAnalytics() override;
    DesktopAnalytics(const DesktopAnalytics&) = delete;
    DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;

    void Initialize() override;
    void Send(const AnalyticsEvent& event) override;
    // Null without a folder.
    AnalyticsQueue* queue() override { return queue_.get(); }

    // The log file; empty without a folder.
    const std::filesystem::path& file() const { return file_; }
    // Lines written so far by this process.
    int written() const { return written_; }

  private:
    bool Open();
    // Starts a new file when `next` more bytes would take this one past the cap.
    void RotateFor(std::size_t next);

    std::filesystem::path file_;
    Now now_;
    int fd_ = -1;
    bool triedFolder_ = false;
    bool complained_ = false;
    int written_ = 0;
    long long maxBytes_;
    long long size_ = 0;  // of the open file
    std::unique_ptr<AnalyticsLogQueue> queue_;
};

}  // namespace engine

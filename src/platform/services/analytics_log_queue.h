#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/services/analytics_queue.h"

namespace engine {

// The desktop's queue: the analytics log itself (analytics.jsonl, which DesktopAnalytics
// appends to), with how far the server has acknowledged kept beside it in analytics.sent, so
// events survive restarts and none is sent twice after an answered batch. Once everything
// is acknowledged a log past kCompactBytes is emptied.
class AnalyticsLogQueue : public AnalyticsQueue {
  public:
    static constexpr const char* kCursorFile = "analytics.sent";
    static constexpr std::uint64_t kCompactBytes = 256u << 10;

    // folder: the persistent-data folder the log is in.
    explicit AnalyticsLogQueue(std::filesystem::path folder);

    Batch Front(std::size_t maxEvents, std::size_t maxBytes) override;
    void Acknowledge(const Batch& batch) override;

    // Bytes of the log the server has acknowledged.
    std::uint64_t sentOffset() const { return sent_; }

  private:
    std::filesystem::path folder_;
    std::filesystem::path log_;
    std::uint64_t sent_ = 0;
};

}  // namespace engine

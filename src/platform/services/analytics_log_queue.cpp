#include "platform/services/analytics_log_queue.h"

#include <charconv>
#include <string>

#include "platform/services/desktop_analytics.h"
#include "platform/store/files.h"

namespace engine {

namespace {

std::uint64_t FileSize(const std::filesystem::path& file) {
    return Files::Size(file).value_or(0);
}

AnalyticsQueue::Batch Nothing(std::uint64_t at) {
    AnalyticsQueue::Batch batch;
    batch.begin = batch.end = at;
    return batch;
}

}  // namespace

AnalyticsLogQueue::AnalyticsLogQueue(std::filesystem::path folder)
    : folder_(std::move(folder)), log_(folder_ / DesktopAnalytics::kFileName) {
    if (auto text = Files::ReadText(folder_ / kCursorFile)) {
        const char* end = text->data() + text->size();
        if (std::from_chars(text->data(), end, sent_).ec != std::errc{}) {
            sent_ = 0;  // a damaged cursor resends the log: duplicates, never losses
        }
    }
}

AnalyticsQueue::Batch AnalyticsLogQueue::Front(std::size_t maxEvents, std::size_t maxBytes) {
    const std::uint64_t size = FileSize(log_);
    // A log shorter than the cursor was emptied or moved aside after the cursor was written.
    if (sent_ > size) sent_ = 0;
    if (size == sent_) return Nothing(sent_);
    // The log is bounded (it moves aside at a size cap), so it is read whole.
    const std::string log = Files::ReadText(log_).value_or(std::string());
    if (sent_ > log.size()) return Nothing(sent_);
    return ReadAnalyticsLines(log, static_cast<std::size_t>(sent_), 0, maxEvents, maxBytes);
}

void AnalyticsLogQueue::Acknowledge(const Batch& batch) {
    if (batch.end <= sent_ || batch.begin != sent_) return;  // already covered, or stale
    sent_ = batch.end;
    // Events are written on this thread too, so nothing lands between the check and the cut.
    if (sent_ == FileSize(log_) && sent_ >= kCompactBytes) {
        if (Files::Truncate(log_)) sent_ = 0;
    }
    Files::WriteAtomic(folder_ / kCursorFile, std::to_string(sent_));
}

}  // namespace engine

#include "platform/web/web_analytics_queue.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/web/web_imports.h"

namespace engine::web {

StorageAnalyticsQueue::StorageAnalyticsQueue() {
    const int size = lumen_web_storage_get(kKey.data(), static_cast<int>(kKey.size()), nullptr, 0);
    if (size <= 0) return;
    lines_.resize(static_cast<size_t>(size));
    lumen_web_storage_get(kKey.data(), static_cast<int>(kKey.size()), lines_.data(), size);
}

void StorageAnalyticsQueue::Append(std::string_view line) {
    lines_.append(line);
    lines_.push_back('\n');
    if (lines_.size() > kMaxBytes) {
        // Whole lines from the front, down to three quarters, so the cut is not made at every
        // event once the cap is reached.
        const size_t target = lines_.size() - kMaxBytes * 3 / 4;
        size_t cut = lines_.find('\n', target - 1);
        cut = cut == std::string::npos ? lines_.size() : cut + 1;
        if (!warnedFull_) {
            Log::Warning("(ANALYTICS) the queue for the server is full; the oldest events go");
            warnedFull_ = true;
        }
        Drop(cut);
    }
    Store();
}

AnalyticsQueue::Batch StorageAnalyticsQueue::Front(std::size_t maxEvents, std::size_t maxBytes) {
    return ReadAnalyticsLines(lines_, 0, dropped_, maxEvents, maxBytes);
}

void StorageAnalyticsQueue::Acknowledge(const Batch& batch) {
    if (batch.end <= dropped_) return;  // the cap already dropped it
    Drop(static_cast<size_t>(std::min<std::uint64_t>(batch.end - dropped_, lines_.size())));
    Store();
}

void StorageAnalyticsQueue::Drop(std::size_t bytes) {
    lines_.erase(0, bytes);
    dropped_ += bytes;
}

void StorageAnalyticsQueue::Store() {
    const bool stored =
        lines_.empty() ? lumen_web_storage_remove(kKey.data(), static_cast<int>(kKey.size())) != 0
                       : lumen_web_storage_set(kKey.data(), static_cast<int>(kKey.size()),
                                               lines_.data(), static_cast<int>(lines_.size())) != 0;
    if (stored) {
        if (unsaved_) Log::Info("(ANALYTICS) the queue for the server is stored again");
        unsaved_ = false;
        return;
    }
    // Kept in memory and written with the next event; only this page's events are at risk.
    ++failures_;
    if (!unsaved_ || failures_ % 100 == 0) {
        Log::Warning(
            "(ANALYTICS) cannot store the queue for the server in the browser's "
            "storage (full or refused); kept in memory");
    }
    unsaved_ = true;
}

}  // namespace engine::web

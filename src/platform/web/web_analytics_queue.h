// The browser's analytics queue: the events waiting for the game-data server, one JSON line
// each, in one item of the page's storage ("#analytics", beside the preference store's keys,
// which the store's loader skips). Written through on every event, so a closed tab or a
// reload while offline loses nothing; the item is capped so it cannot fill the storage the
// player's record needs, the oldest events going first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/analytics_queue.h"

namespace engine::web {

class StorageAnalyticsQueue : public AnalyticsQueue {
  public:
    static constexpr std::string_view kKey = "#analytics";
    static constexpr std::size_t kMaxBytes = 512u << 10;

    // Reads what an earlier page left in the storage.
    StorageAnalyticsQueue();

    // Appends one event line (no newline) and writes the queue through.
    void Append(std::string_view line);

    Batch Front(std::size_t maxEvents, std::size_t maxBytes) override;
    void Acknowledge(const Batch& batch) override;

  private:
    void Drop(std::size_t bytes);
    void Store();

    std::string lines_;
    std::uint64_t dropped_ = 0;  // bytes gone from the front: positions stay valid across drops
    bool unsaved_ = false;
    int failures_ = 0;
    bool warnedFull_ = false;
};

}  // namespace engine::web

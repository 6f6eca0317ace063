#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Analytics events waiting for the game-data server, oldest first, kept where the platform
// keeps its data (a file on the desktop, the page's storage in the browser) so they survive
// a restart and a stretch offline. The platform's analytics service fills it; the game's
// sender takes batches from the front and acknowledges each once the server has it.
class AnalyticsQueue {
  public:
    // A run of events from the front of the queue. `begin` and `end` are positions in the
    // queue, only meaningful to the queue that made the batch.
    struct Batch {
        nlohmann::json events = nlohmann::json::array();  // the event objects, oldest first
        std::uint64_t begin = 0;
        std::uint64_t end = 0;
        // Nothing waits. A batch with no events that is not empty holds only lines that
        // cannot be read: acknowledging it drops them.
        bool empty() const { return end == begin; }
    };

    virtual ~AnalyticsQueue() = default;

    // The oldest events not yet acknowledged: at most maxEvents, of at most about maxBytes.
    virtual Batch Front(std::size_t maxEvents, std::size_t maxBytes) = 0;

    // The server has taken `batch`: its events leave the queue. Events queued since it was
    // taken stay, and so do any a later batch already covers.
    virtual void Acknowledge(const Batch& batch) = 0;
};

// The events of the text `lines` (one JSON object a line), from byte `from` on, in a batch
// of at most maxEvents and about maxBytes. Only whole lines count: the last one may still be
// half written. Positions are byte offsets into `lines` plus `base`.
AnalyticsQueue::Batch ReadAnalyticsLines(std::string_view lines, std::size_t from,
                                         std::uint64_t base, std::size_t maxEvents,
                                         std::size_t maxBytes);

}  // namespace engine

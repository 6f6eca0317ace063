/*
 * Cuts JSON-lines text into a bounded batch, moving a byte position past each whole line and
 * reporting where it stopped.
 */
#include "platform/services/analytics_queue.h"

namespace engine {

AnalyticsQueue::Batch ReadAnalyticsLines(std::string_view lines, std::size_t from,
                                         std::uint64_t base, std::size_t maxEvents,
                                         std::size_t maxBytes) {
    AnalyticsQueue::Batch batch;
    batch.begin = batch.end = base + from;
    std::size_t at = from;
    while (batch.events.size() < maxEvents && at - from < maxBytes && at < lines.size()) {
        const std::size_t newline = lines.find('\n', at);
        if (newline == std::string_view::npos) break;
        nlohmann::json event =
            nlohmann::json::parse(lines.substr(at, newline - at), nullptr, false);
        // Moves on before the type check, so unreadable lines are passed too: "{}\n[1]\n{" from 0
        // with base 100 gives one event and end 107.
        at = newline + 1;
        if (event.is_object()) batch.events.push_back(std::move(event));
    }
    batch.end = base + at;
    return batch;
}

}  // namespace engine

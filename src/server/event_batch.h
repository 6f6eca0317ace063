#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "server/records.h"

namespace lumen::server {

inline constexpr std::size_t kMaxEventBody = 1u << 20;  // bytes, after gzip is undone
inline constexpr std::size_t kMaxEventsPerBatch = 1000;

// An analytics batch as the game posts it:
//   {"uuid": "<32 hex>", "platform": "LinuxPlayer", "events": [ {"time": 1.5e9,
//    "event": "design", "id": "RaceStart"}, ... ]}
// each event as the game's analytics writes it. Refused (with a short reason) unless every
// event is an object of a known kind with its fields of the right types.
std::variant<EventWrite, std::string> ParseEventBatch(std::string_view body);

}  // namespace lumen::server

#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "server/upload.h"

namespace lumen::server {

// One accepted upload, stamped with the second it arrived.
struct PlayerWrite {
    Upload upload;
    std::int64_t receivedAt = 0;
};

// One analytics event as stored.
struct EventRow {
    double time = 0;     // when the game sent it, seconds since 1970
    std::string kind;    // "design", "progression", "resource", "error", "business"
    std::string name;    // design id, progression text, resource currency, error message
    std::string status;  // progression status or resource flow ("Start", "Source", ...)
    double amount = 0;   // design value, progression score, resource amount
    std::string itemType;
    std::string itemId;
    std::string body;  // the event's JSON as received
};

// One accepted analytics batch.
struct EventWrite {
    std::string uuid;
    std::string platform;
    std::int64_t receivedAt = 0;
    std::vector<EventRow> events;
};

using WriteItem = std::variant<PlayerWrite, EventWrite>;

}  // namespace lumen::server

#include "server/event_batch.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace lumen::server {

namespace {

using Json = nlohmann::json;

bool ValidId(const std::string& s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A text member of at most 256 bytes; "" when absent.
std::optional<std::string> Text(const Json& e, const char* key, bool required) {
    auto it = e.find(key);
    if (it == e.end()) return required ? std::nullopt : std::optional<std::string>("");
    if (!it->is_string()) return std::nullopt;
    std::string s = it->get<std::string>();
    if (s.size() > 256) return std::nullopt;
    return s;
}

std::optional<double> Number(const Json& e, const char* key, bool required) {
    auto it = e.find(key);
    if (it == e.end()) return required ? std::nullopt : std::optional<double>(0.0);
    if (!it->is_number()) return std::nullopt;
    double d = it->get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<EventRow> ParseEvent(const Json& e) {
    if (!e.is_object()) return std::nullopt;
    auto kind = Text(e, "event", true);
    auto time = Number(e, "time", true);
    if (!kind || !time) return std::nullopt;
    EventRow row;
    row.kind = *kind;
    row.time = *time;
    std::optional<std::string> name, status, itemType, itemId;
    std::optional<double> amount;
    if (*kind == "design") {
        name = Text(e, "id", true);
        status = "";
        amount = Number(e, "value", false);
        itemType = itemId = "";
    } else if (*kind == "progression") {
        name = Text(e, "progression01", true);
        status = Text(e, "status", true);
        amount = Number(e, "score", false);
        itemType = Text(e, "progression02", false);
        itemId = Text(e, "progression03", false);
    } else if (*kind == "resource") {
        name = Text(e, "currency", true);
        status = Text(e, "flow", true);
        amount = Number(e, "amount", true);
        itemType = Text(e, "itemType", true);
        itemId = Text(e, "itemId", true);
    } else if (*kind == "error") {
        name = Text(e, "message", true);
        status = Text(e, "severity", true);
        amount = 0.0;
        itemType = itemId = "";
    } else if (*kind == "business") {
        name = Text(e, "currency", true);
        status = Text(e, "cartType", false);
        amount = Number(e, "amount", true);
        itemType = Text(e, "itemType", true);
        itemId = Text(e, "itemId", true);
    } else {
        return std::nullopt;
    }
    if (!name || !status || !amount || !itemType || !itemId) return std::nullopt;
    row.name = *name;
    row.status = *status;
    row.amount = *amount;
    row.itemType = *itemType;
    row.itemId = *itemId;
    row.body = e.dump();
    return row;
}

}  // namespace

std::variant<EventWrite, std::string> ParseEventBatch(std::string_view body) {
    if (body.size() > kMaxEventBody) return std::string("batch too large");
    Json j = Json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::string("the batch is not a JSON object");
    EventWrite w;
    auto uuid = Text(j, "uuid", true);
    auto platform = Text(j, "platform", true);
    if (!uuid || !ValidId(*uuid)) return std::string("bad uuid");
    if (!platform || platform->empty() || platform->size() > 32) return std::string("bad platform");
    auto events = j.find("events");
    if (events == j.end() || !events->is_array()) return std::string("no events array");
    if (events->size() > kMaxEventsPerBatch) return std::string("too many events");
    w.uuid = *uuid;
    w.platform = *platform;
    for (const Json& e : *events) {
        std::optional<EventRow> row = ParseEvent(e);
        if (!row) return std::string("event ") + std::to_string(w.events.size()) + " is malformed";
        w.events.push_back(std::move(*row));
    }
    return w;
}

}  // namespace lumen::server

#pragma once

#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class ResourceFlow { Undefined = 0, Source = 1, Sink = 2 };
enum class ErrorSeverity {
    Undefined = 0,
    Debug = 1,
    Info = 2,
    Warning = 3,
    Error = 4,
    Critical = 5
};

// The events an analytics service takes, with the fields the game fills in.
struct DesignEvent {
    std::string id;  // parts joined by ':'
    std::optional<float> value;
    bool operator==(const DesignEvent&) const = default;
};

struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Undefined;
    std::string progression01;
    std::string progression02;  // empty when unused, as is 03
    std::string progression03;
    std::optional<int> score;
    bool operator==(const ProgressionEvent&) const = default;
};

struct ResourceEvent {
    ResourceFlow flow = ResourceFlow::Undefined;
    std::string currency;
    float amount = 0;
    std::string itemType;
    std::string itemId;
    bool operator==(const ResourceEvent&) const = default;
};

struct ErrorEvent {
    ErrorSeverity severity = ErrorSeverity::Undefined;
    std::string message;
    bool operator==(const ErrorEvent&) const = default;
};

struct BusinessEvent {
    std::string currency;
    int amount = 0;  // in the currency's smallest unit
    std::string itemType;
    std::string itemId;
    std::string cartType;
    bool operator==(const BusinessEvent&) const = default;
};

using AnalyticsEvent =
    std::variant<DesignEvent, ProgressionEvent, ResourceEvent, ErrorEvent, BusinessEvent>;

// The event as one JSON object: "event" names its kind ("design", "progression",
// "resource", "error", "business"), then its fields by name; enumerations by name
// ("Start", "Source", ...); unset optional fields are left out.
nlohmann::ordered_json ToJson(const AnalyticsEvent& event);

// The event as the platforms keep it and the game-data server takes it: one line of JSON,
// "time" first (seconds since 1970), then ToJson's members; no newline. Texts that are not
// UTF-8 are written with replacement characters, not refused.
std::string AnalyticsLine(double time, const AnalyticsEvent& event);

class AnalyticsQueue;

// An analytics service: fire and forget, no answer, never fails the caller.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    // Starts the service; the game calls it once, before the first event.
    virtual void Initialize() = 0;
    virtual void Send(const AnalyticsEvent& event) = 0;
    // Where this service keeps its events for the game-data server; null when it keeps none.
    // It lives as long as the service.
    virtual AnalyticsQueue* queue() { return nullptr; }
};

}  // namespace engine

/*
 * Turns analytics events into JSON and into single log lines. A visit over the event variant picks
 * the matching Of overload, which names the kind and copies the fields; enumerations go through
 * Name and floats through Plain. AnalyticsLine puts the time in front of that object and prints it
 * compactly. Nothing is kept between calls.
 */
#include "platform/services/analytics_service.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The float's shortest text read back as a double, so 0.1f is written 0.1, not
// 0.10000000149011612.
double Plain(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc()) return value;
    // to_chars writes no terminating zero, so the text is copied into a string before strtod reads
    // it.
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

const char* Name(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
        // Values outside the enumeration land here as well, so a bad cast still gives a valid
        // name.
        default:
            return "Undefined";
    }
}

const char* Name(ResourceFlow f) {
    switch (f) {
        case ResourceFlow::Source:
            return "Source";
        case ResourceFlow::Sink:
            return "Sink";
        default:
            return "Undefined";
    }
}

const char* Name(ErrorSeverity s) {
    switch (s) {
        case ErrorSeverity::Debug:
            return "Debug";
        case ErrorSeverity::Info:
            return "Info";
        case ErrorSeverity::Warning:
            return "Warning";
        case ErrorSeverity::Error:
            return "Error";
        case ErrorSeverity::Critical:
            return "Critical";
        default:
            return "Undefined";
    }
}

Json Of(const DesignEvent& e) {
    Json j{{"event", "design"}, {"id", e.id}};
    // Tests presence, not the number: a value of 0 is written, an unset one leaves the key out.
    if (e.value) j["value"] = Plain(*e.value);
    return j;
}

Json Of(const ProgressionEvent& e) {
    Json j{
        {"event", "progression"}, {"status", Name(e.status)}, {"progression01", e.progression01}};
    if (!e.progression02.empty()) j["progression02"] = e.progression02;
    if (!e.progression03.empty()) j["progression03"] = e.progression03;
    if (e.score) j["score"] = *e.score;
    return j;
}

Json Of(const ResourceEvent& e) {
    return Json{{"event", "resource"},       {"flow", Name(e.flow)},   {"currency", e.currency},
                {"amount", Plain(e.amount)}, {"itemType", e.itemType}, {"itemId", e.itemId}};
}

Json Of(const ErrorEvent& e) {
    return Json{{"event", "error"}, {"severity", Name(e.severity)}, {"message", e.message}};
}

Json Of(const BusinessEvent& e) {
    return Json{{"event", "business"},    {"currency", e.currency}, {"amount", e.amount},
                {"itemType", e.itemType}, {"itemId", e.itemId},     {"cartType", e.cartType}};
}

}  // namespace

nlohmann::ordered_json ToJson(const AnalyticsEvent& event) {
    // Resolved at compile time: a new alternative in AnalyticsEvent does not build until it has an
    // Of overload.
    return std::visit([](const auto& e) { return Of(e); }, event);
}

std::string AnalyticsLine(double time, const AnalyticsEvent& event) {
    nlohmann::ordered_json line{{"time", time}};
    // The ordered object keeps insertion order, so "time" stays first and the event's members
    // follow.
    line.update(ToJson(event));
    // Indent -1 keeps everything on one line; line breaks inside texts are escaped, so a reader
    // can split the log at newlines.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine

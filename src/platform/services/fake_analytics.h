#pragma once

#include <string>
#include <vector>

#include "platform/services/analytics_service.h"

namespace engine {

// Keeps every event in order for a test to read.
class FakeAnalytics : public AnalyticsService {
  public:
    void Initialize() override { ++initializeCount; }
    void Send(const AnalyticsEvent& event) override { events.push_back(event); }

    // The ids of the design events, in order.
    std::vector<std::string> DesignIds() const {
        std::vector<std::string> ids;
        for (const auto& e : events) {
            if (const auto* d = std::get_if<DesignEvent>(&e)) ids.push_back(d->id);
        }
        return ids;
    }
    // Events of one kind, in order.
    template <class E>
    std::vector<E> Of() const {
        std::vector<E> out;
        for (const auto& e : events) {
            if (const auto* x = std::get_if<E>(&e)) out.push_back(*x);
        }
        return out;
    }

    int initializeCount = 0;
    std::vector<AnalyticsEvent> events;
};

}  // namespace engine

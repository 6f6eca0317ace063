// Analytics in the browser: every event is one JSON line on the page's console, with
// "time" first (seconds since 1970 by `now`), the same line the desktop appends to its file.
#pragma once

#include <functional>

#include "platform/services/analytics_service.h"

namespace engine::web {

class ConsoleAnalytics : public AnalyticsService {
  public:
    using Now = std::function<double()>;
    explicit ConsoleAnalytics(Now now) : now_(std::move(now)) {}

    void Initialize() override {}
    void Send(const AnalyticsEvent& event) override;

  private:
    Now now_;
};

}  // namespace engine::web

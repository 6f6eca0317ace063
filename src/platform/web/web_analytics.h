// Analytics in the browser: every event is one JSON line, with "time" first (seconds since
// 1970 by `now`), the same line the desktop appends to its file. It goes to the page's
// console and into the queue the game sends to the game-data server from.
#pragma once

#include <functional>

#include "platform/services/analytics_service.h"
#include "platform/web/web_analytics_queue.h"

namespace engine::web {

class BrowserAnalytics : public AnalyticsService {
  public:
    using Now = std::function<double()>;
    explicit BrowserAnalytics(Now now) : now_(std::move(now)) {}

    void Initialize() override {}
    void Send(const AnalyticsEvent& event) override;
    AnalyticsQueue* queue() override { return &queue_; }

  private:
    Now now_;
    StorageAnalyticsQueue queue_;
};

}  // namespace engine::web

/*
 * Formats an event once, then prints the line with a prefix and queues it without one.
 */
#include "platform/web/web_analytics.h"

#include "platform/web/web_imports.h"

namespace engine::web {

void BrowserAnalytics::Send(const AnalyticsEvent& event) {
    // An empty now_ falls back to the page's clock, in milliseconds.
    const std::string line = AnalyticsLine(now_ ? now_() : lumen_web_now_ms() / 1000.0, event);
    const std::string text = "analytics " + line;
    lumen_web_console_log(0, text.data(), static_cast<int>(text.size()));
    queue_.Append(line);
}

}  // namespace engine::web

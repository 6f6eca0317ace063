#include "platform/web/web_analytics.h"

#include "platform/web/web_imports.h"

namespace engine::web {

void ConsoleAnalytics::Send(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["time"] = now_ ? now_() : lumen_web_now_ms() / 1000.0;
    const nlohmann::ordered_json fields = ToJson(event);
    for (const auto& [key, value] : fields.items()) line[key] = value;
    const std::string text = "analytics " + line.dump();
    lumen_web_console_log(0, text.data(), static_cast<int>(text.size()));
}

}  // namespace engine::web

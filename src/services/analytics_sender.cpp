#include "services/analytics_sender.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/net/http_post.h"
#include "platform/services/desktop_analytics.h"
#include "platform/store/files.h"

namespace lumen {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMaxBatchBytes = 512u << 10;
// Past this, a fully sent log is emptied so it cannot grow without end.
constexpr std::uint64_t kCompactBytes = 256u << 10;

std::uint64_t FileSize(const fs::path& file) {
    return engine::Files::Size(file).value_or(0);
}

}  // namespace

AnalyticsSender::AnalyticsSender(Context context) : context_(std::move(context)) {}

AnalyticsSender::~AnalyticsSender() = default;

void AnalyticsSender::Awake() {
    if (context_.dataFolder.empty() || context_.serverUrl.empty()) {
        SetEnabled(false);
        return;
    }
    http_ = std::make_unique<engine::HttpPost>();
    log_ = context_.dataFolder / engine::DesktopAnalytics::kFileName;
    if (auto text = engine::Files::ReadText(context_.dataFolder / kCursorFile)) {
        const char* end = text->data() + text->size();
        if (std::from_chars(text->data(), end, sent_).ec != std::errc{}) {
            sent_ = 0;  // a damaged cursor resends the log: duplicates, never losses
        }
    }
    // A log shorter than the cursor was emptied after the cursor was last written.
    if (sent_ > FileSize(log_)) sent_ = 0;
}

void AnalyticsSender::Update() {
    if (!http_) return;
    http_->Poll();
    if (inFlight_) return;
    wait_ -= engine::Time::unscaledDeltaTime();
    if (wait_ > 0) return;
    wait_ = kSendEverySeconds;
    SendBatch();
}

void AnalyticsSender::SendBatch() {
    const std::uint64_t size = FileSize(log_);
    if (size <= sent_) return;
    // The log is bounded (it moves aside at a size cap), so it is read whole.
    const std::string log = engine::Files::ReadText(log_).value_or(std::string());
    nlohmann::json events = nlohmann::json::array();
    std::uint64_t upTo = sent_;
    // Only whole lines: the last one may still be half-written by a crash.
    while (events.size() < kMaxBatchEvents && upTo - sent_ < kMaxBatchBytes && upTo < log.size()) {
        const size_t newline = log.find('\n', upTo);
        if (newline == std::string::npos) break;
        const std::string line = log.substr(upTo, newline - upTo);
        upTo = newline + 1;
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object()) events.push_back(std::move(event));
    }
    if (upTo == sent_) return;
    if (events.empty()) return Advance(upTo);  // nothing readable in these lines

    const std::string id = context_.installationId ? context_.installationId() : std::string();
    if (id.empty()) return;  // no id yet: the next round sends
    nlohmann::json batch{
        {"uuid", id}, {"platform", context_.platform}, {"events", std::move(events)}};
    inFlight_ = true;
    http_->Start(context_.serverUrl + "/gameapp/rescue/events", batch.dump(), "application/json",
                 [this, upTo](const engine::HttpResult& r) { OnAnswer(r, upTo); });
}

void AnalyticsSender::OnAnswer(const engine::HttpResult& r, std::uint64_t upTo) {
    inFlight_ = false;
    if (r.ok()) {
        backoff_ = 0;
        Advance(upTo);
        wait_ = 0;  // more may be waiting: send on at once
        return;
    }
    if (r.status == 400 || r.status == 413) {
        engine::Log::Warning("(ANALYTICS) the server refused a batch (" + r.body +
                             "); its events are dropped");
        Advance(upTo);
        return;
    }
    Retry();
}

void AnalyticsSender::Retry() {
    backoff_ = backoff_ == 0 ? 5 : std::min(backoff_ * 2, kMaxBackoffSeconds);
    wait_ = backoff_;
}

void AnalyticsSender::Advance(std::uint64_t upTo) {
    sent_ = upTo;
    // Events are written on this thread too, so nothing lands between the check and the cut.
    if (sent_ == FileSize(log_) && sent_ >= kCompactBytes) {
        if (engine::Files::Truncate(log_)) sent_ = 0;
    }
    engine::Files::WriteAtomic(context_.dataFolder / kCursorFile, std::to_string(sent_));
}

}  // namespace lumen

#include "services/analytics_sender.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/net/http_client.h"

namespace lumen {

AnalyticsSender::AnalyticsSender(Context context) : context_(std::move(context)) {}

AnalyticsSender::~AnalyticsSender() = default;

void AnalyticsSender::Awake() {
    if (!context_.queue || !context_.http || context_.serverUrl.empty()) SetEnabled(false);
}

void AnalyticsSender::Update() {
    if (inFlight_) return;
    wait_ -= engine::Time::unscaledDeltaTime();
    if (wait_ > 0) return;
    wait_ = kSendEverySeconds;
    SendBatch();
}

void AnalyticsSender::SendBatch() {
    engine::AnalyticsQueue::Batch batch =
        context_.queue->Front(kMaxBatchEvents, static_cast<std::size_t>(kMaxBatchBytes));
    if (batch.empty()) return;
    // Nothing readable in these lines.
    if (batch.events.empty()) return context_.queue->Acknowledge(batch);

    const std::string id = context_.installationId ? context_.installationId() : std::string();
    if (id.empty()) return;  // no id yet: the next round sends
    nlohmann::json body{
        {"uuid", id}, {"platform", context_.platform}, {"events", std::move(batch.events)}};
    batch.events = nlohmann::json::array();  // only its place in the queue is kept
    inFlight_ = true;
    request_ = context_.http->Post(
        context_.serverUrl + "/gameapp/rescue/events", body.dump(), "application/json",
        [this, batch](const engine::HttpResult& r) { OnAnswer(r, batch); });
}

void AnalyticsSender::OnDestroy() {
    // The client outlives the scene: the answer must not call back into a sender that is gone.
    // The batch stays queued and goes out with the next start.
    if (inFlight_) context_.http->Cancel(request_);
}

void AnalyticsSender::OnAnswer(const engine::HttpResult& r,
                               const engine::AnalyticsQueue::Batch& batch) {
    inFlight_ = false;
    if (r.ok()) {
        backoff_ = 0;
        context_.queue->Acknowledge(batch);
        wait_ = 0;  // more may be waiting: send on at once
        return;
    }
    if (r.status == 400 || r.status == 413) {
        engine::Log::Warning("(ANALYTICS) the server refused a batch (" + r.body +
                             "); its events are dropped");
        context_.queue->Acknowledge(batch);
        return;
    }
    Retry();
}

void AnalyticsSender::Retry() {
    backoff_ = backoff_ == 0 ? 5 : std::min(backoff_ * 2, kMaxBackoffSeconds);
    wait_ = backoff_;
}

}  // namespace lumen

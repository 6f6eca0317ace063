#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/services/analytics_queue.h"

namespace engine {
class HttpClient;
struct HttpResult;
}  // namespace engine

namespace lumen {

// Sends the game's analytics to the game-data server in batches, from the queue the
// platform keeps them in (the desktop's analytics log, the browser's storage), so events
// survive restarts and time offline. A batch leaves the queue once the server has answered
// it; a failed send is retried with back-off (5 s doubling to 5 min); a batch the server
// refuses as malformed is dropped with a warning so it cannot block the queue.
class AnalyticsSender : public engine::Script {
  public:
    struct Context {
        engine::AnalyticsQueue* queue = nullptr;  // outlives the sender; none: nothing is sent
        engine::HttpClient* http = nullptr;       // polled by its owner once a frame
        std::string serverUrl;                    // the game-data server's base address
        std::string platform;                     // the platform's name, as the upload sends it
        // The installation id the batches are sent under; empty while there is none yet.
        std::function<std::string()> installationId;
    };
    static constexpr int kMaxBatchEvents = 500;
    static constexpr int kMaxBatchBytes = 512 << 10;
    static constexpr float kFirstSendSeconds = 2;
    static constexpr float kSendEverySeconds = 10;
    static constexpr float kMaxBackoffSeconds = 300;

    explicit AnalyticsSender(Context context);
    ~AnalyticsSender() override;

    float backoffSeconds() const { return backoff_; }
    // A batch is on its way.
    bool sending() const { return inFlight_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SendBatch();
    void OnAnswer(const engine::HttpResult& result, const engine::AnalyticsQueue::Batch& batch);
    void Retry();

    Context context_;
    float wait_ = kFirstSendSeconds;
    float backoff_ = 0;
    bool inFlight_ = false;
    int request_ = 0;  // the batch under way, by the client's id
};

}  // namespace lumen

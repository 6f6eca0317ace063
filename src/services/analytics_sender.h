#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace engine {
class HttpPost;
struct HttpResult;
}  // namespace engine

namespace lumen {

// Sends the game's analytics to the game-data server in batches. The queue is the desktop
// analytics log itself (analytics.jsonl, one event a line, written through at once); how far
// the server has acknowledged is kept beside it in analytics.sent, so events survive
// restarts and none is sent twice after an answered batch. A failed send is retried with
// back-off (5 s doubling to 5 min); a batch the server refuses as malformed is dropped with
// a warning so it cannot block the queue. Once everything is sent the log is emptied.
class AnalyticsSender : public engine::Script {
  public:
    struct Context {
        std::filesystem::path dataFolder;  // where analytics.jsonl lives
        std::string serverUrl;             // the game-data server's base address
        std::string platform;              // the platform's name, as the upload sends it
        // The installation id the batches are sent under; empty while there is none yet.
        std::function<std::string()> installationId;
    };
    static constexpr const char* kCursorFile = "analytics.sent";
    static constexpr int kMaxBatchEvents = 500;
    static constexpr float kFirstSendSeconds = 2;
    static constexpr float kSendEverySeconds = 10;
    static constexpr float kMaxBackoffSeconds = 300;

    explicit AnalyticsSender(Context context);
    ~AnalyticsSender() override;

    // Bytes of the log the server has acknowledged.
    std::uint64_t sentOffset() const { return sent_; }
    float backoffSeconds() const { return backoff_; }
    // A batch is on its way.
    bool sending() const { return inFlight_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SendBatch();
    void OnAnswer(const engine::HttpResult& result, std::uint64_t upTo);
    void Advance(std::uint64_t upTo);
    void Retry();

    Context context_;
    std::unique_ptr<engine::HttpPost> http_;
    std::filesystem::path log_;
    std::uint64_t sent_ = 0;
    float wait_ = kFirstSendSeconds;
    float backoff_ = 0;
    bool inFlight_ = false;
};

}  // namespace lumen

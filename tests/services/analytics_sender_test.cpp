#include "services/analytics_sender.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/net/http_client.h"
#include "platform/services/analytics_log_queue.h"
#include "support/engine_harness.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The events route on loopback: refuses the first `failures` batches with 503. Held, it
// answers nothing until let go.
class EventsServer {
  public:
    explicit EventsServer(int failures, bool held = false) : failures_(failures), held_(held) {
        server_.Post("/gameapp/rescue/events",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         std::unique_lock lock(mutex_);
                         ++requests_;
                         letGo_.wait(lock, [this] { return !held_; });
                         if (failures_ > 0) {
                             --failures_;
                             res.status = 503;
                             return;
                         }
                         batches_.push_back(nlohmann::json::parse(req.body));
                         res.set_content("ok", "text/plain");
                     });
        // One request a connection, so stopping does not wait out an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~EventsServer() {
        LetGo();
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<nlohmann::json> batches() {
        std::lock_guard lock(mutex_);
        return batches_;
    }
    void LetGo() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        letGo_.notify_all();
    }
    // Every batch that reached the route, refused or not.
    int requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    int failures_;
    int requests_ = 0;
    bool held_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable letGo_;
    std::vector<nlohmann::json> batches_;
};

struct Folder {
    Folder() {
        std::string t = (fs::temp_directory_path() / "lumen-sender-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

class AnalyticsSenderTest : public ::testing::Test {
  protected:
    // A fresh queue over the folder each time, as a restart opens it.
    AnalyticsSender* Start(const std::string& url) {
        queue = std::make_unique<engine::AnalyticsLogQueue>(folder.path);
        auto* object = engine::CreateObject("ServerLinks");
        AnalyticsSender::Context context;
        context.queue = queue.get();
        context.http = &http;
        context.serverUrl = url;
        context.platform = "LinuxPlayer";
        context.installationId = [] { return std::string(32, 'a'); };
        return object->AddComponent<AnalyticsSender>(std::move(context));
    }
    // One frame with the client polled after it, as the game's host polls it.
    void Frame() {
        harness.StepFrames(1);
        http.Poll();
    }
    // Steps frames until the batch under way has its answer (the network runs in real time).
    void AwaitAnswer(AnalyticsSender* sender) {
        for (int i = 0; i < 5000 && sender->sending(); ++i) {
            Frame();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_FALSE(sender->sending());
    }
    // Steps frames until the sender's `request`th batch is under way. A loopback answer can
    // come back within the frame that sent it, so a batch the server has seen counts too.
    void StepUntilSent(AnalyticsSender* sender, EventsServer& server, int request, int maxFrames) {
        auto sent = [&] { return sender->sending() || server.requests() >= request; };
        for (int i = 0; i < maxFrames && !sent(); ++i) Frame();
        ASSERT_TRUE(sent()) << "batch " << request << " not sent within " << maxFrames << " frames";
    }

    Folder folder;
    // Both outlive the scene, as the game's host does.
    engine::HttpClient http;
    std::unique_ptr<engine::AnalyticsLogQueue> queue;
    engine::EngineHarness harness;
};

TEST_F(AnalyticsSenderTest, RetriesWithBackoffAndSendsEachEventOnce) {
    {
        std::ofstream log(folder.path / "analytics.jsonl");
        log << R"({"time":1,"event":"design","id":"RaceStart"})"
            << "\n"
            << R"({"time":2,"event":"design","id":"CarShop:Open"})"
            << "\n"
            << R"({"time":3,"event":"design","id":"half)";  // a line a crash cut short
    }
    EventsServer server(2);
    AnalyticsSender* sender = Start(server.base());

    // First try two seconds in; each refusal doubles the wait, from five seconds.
    StepUntilSent(sender, server, 1, 2 * 60 + 5);
    AwaitAnswer(sender);
    EXPECT_EQ(sender->backoffSeconds(), 5);
    harness.Step(4.5f);
    EXPECT_FALSE(sender->sending()) << "waits out the back-off";
    StepUntilSent(sender, server, 2, 60);
    AwaitAnswer(sender);
    EXPECT_EQ(sender->backoffSeconds(), 10);
    StepUntilSent(sender, server, 3, 10 * 60 + 5);
    AwaitAnswer(sender);
    EXPECT_EQ(sender->backoffSeconds(), 0);

    const auto batches = server.batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]["uuid"], std::string(32, 'a'));
    ASSERT_EQ(batches[0]["events"].size(), 2u) << "only whole lines";
    EXPECT_EQ(batches[0]["events"][1]["id"], "CarShop:Open");
    const std::string sent = std::to_string(queue->sentOffset());
    std::ifstream cursor(folder.path / "analytics.sent");
    std::string stored;
    cursor >> stored;
    EXPECT_EQ(stored, sent);

    // A restart picks up after what was acknowledged: only the finished line goes out. The
    // line is finished after the old sender is gone; alive, it would send it at once, and a
    // request already on the wire cannot be called back.
    engine::Destroy(sender->sceneObject());
    harness.StepFrames(1);
    {
        std::ofstream log(folder.path / "analytics.jsonl", std::ios::app);
        log << R"(","x":0})"
            << "\n";
    }
    AnalyticsSender* again = Start(server.base());
    StepUntilSent(again, server, 4, 2 * 60 + 5);
    AwaitAnswer(again);
    const auto after = server.batches();
    ASSERT_EQ(after.size(), 2u);
    ASSERT_EQ(after[1]["events"].size(), 1u);
    EXPECT_EQ(after[1]["events"][0]["id"], "half");
}

TEST_F(AnalyticsSenderTest, ASenderGoneMidBatchLeavesItQueuedForTheNextStart) {
    {
        std::ofstream log(folder.path / "analytics.jsonl");
        log << R"({"time":1,"event":"design","id":"RaceStart"})"
            << "\n";
    }
    EventsServer server(0, /*held=*/true);
    AnalyticsSender* sender = Start(server.base());
    StepUntilSent(sender, server, 1, 2 * 60 + 5);
    engine::Destroy(sender->sceneObject());
    server.LetGo();
    // The answer arrives while the client is polled on; it must not reach the sender.
    for (int i = 0; i < 200; ++i) {
        Frame();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(http.pending(), 0u);
    EXPECT_EQ(queue->sentOffset(), 0u) << "an unanswered batch stays queued";

    AnalyticsSender* again = Start(server.base());
    StepUntilSent(again, server, 2, 2 * 60 + 5);
    AwaitAnswer(again);
    const auto batches = server.batches();
    ASSERT_FALSE(batches.empty());
    EXPECT_EQ(batches.back()["events"][0]["id"], "RaceStart");
    EXPECT_GT(queue->sentOffset(), 0u);
}

}  // namespace
}  // namespace lumen

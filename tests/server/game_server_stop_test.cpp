// Stopping the server in-process, where the moment of the stop can be chosen.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>

#include "server/game_server.h"
#include "server_process.h"

namespace lumen::server::test {
namespace {

using namespace std::chrono_literals;

ServerConfig ScratchConfig(const TempDir& dir) {
    ServerConfig config;
    config.port = 0;
    config.threads = 2;
    config.database = (dir.path / "store.sqlite").string();
    return config;
}

// A stop signal can come between "listening" and the serving loop's start.
TEST(GameServerStop, AStopBeforeServingEndsTheServeThatFollows) {
    TempDir dir;
    GameServer server(ScratchConfig(dir));
    ASSERT_TRUE(server.Bind());
    server.Stop();
    auto served = std::async(std::launch::async, [&] { server.Serve(); });
    const bool ended = served.wait_for(10s) == std::future_status::ready;
    EXPECT_TRUE(ended) << "Serve went on after an early Stop";
    if (!ended) server.Stop();  // the loop runs now, so this one takes
    served.get();
}

TEST(GameServerStop, AStopWhileServingEndsItAndNewConnectionsAreRefused) {
    TempDir dir;
    GameServer server(ScratchConfig(dir));
    ASSERT_TRUE(server.Bind());
    auto served = std::async(std::launch::async, [&] { server.Serve(); });
    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Get("/gameapp/rescue/tables/1.0.0/index.json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    server.Stop();
    ASSERT_EQ(served.wait_for(10s), std::future_status::ready);
    served.get();
    EXPECT_FALSE(client.Get("/gameapp/rescue/tables/1.0.0/index.json"));
}

}  // namespace
}  // namespace lumen::server::test

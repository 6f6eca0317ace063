/*
 * Checks uploads of the player's record end to end: a DataManager sends them through an HttpClient
 * to an HTTP server inside the test process. The server's threads collect the query parameters
 * under a mutex, while the test thread drives the client with Tick and Poll until the expected
 * number has arrived. The fixture puts the server's address into the settings before the world
 * starts, and the tests compare what arrived with what was sent.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "data/data_manager.h"
#include "data/record_store.h"
#include "data_fixture.h"
#include "platform/crypto/base64.h"
#include "platform/net/http_client.h"
#include "platform/store/files.h"

namespace lumen {
namespace {

using namespace std::chrono_literals;

// The game-data server on loopback: keeps the query of every upload it receives.
class GameDataServer {
  public:
    // The order matters: the route and the port are set before the thread exists, so port_ needs
    // no lock, and the constructor returns once the server is running, so the first request finds
    // a listener.
    GameDataServer() {
        server_.Get("/gameapp/rescue/gamedata",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        std::lock_guard lock(mutex_);
                        uploads_.push_back(req.params);
                        res.set_content("ok", "text/plain");
                    });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~GameDataServer() {
        // stop() makes listen_after_bind return, which lets join finish; after the join no handler
        // can touch mutex_ or uploads_ while they are destroyed.
        server_.stop();
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Returns a copy made under the lock, because the handler may append while the test reads.
    std::vector<std::multimap<std::string, std::string>> uploads() {
        std::lock_guard lock(mutex_);
        return uploads_;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::multimap<std::string, std::string>> uploads_;
};

std::string Param(const std::multimap<std::string, std::string>& q, const std::string& key) {
    auto it = q.find(key);
    return it == q.end() ? "<missing>" : it->second;
}

class UploadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string base = server.base();
        world.settings =
            engine::Settings::Load(engine::Files::AssetsRoot() / "settings.json", {},
                                   [base](const std::string& name) -> std::optional<std::string> {
                                       if (name == "LUMENROAD_SERVER_URL") return base;
                                       return std::nullopt;
                                   });
        world.http = &http;
    }

    // Frames (and network polls) until the server has `count` uploads and nothing is pending.
    void WaitForUploads(std::size_t count) {
        auto end = std::chrono::steady_clock::now() + 10s;
        // Both conditions are needed: the handler counts an upload before the client has its
        // reply, so a request can still be pending when the count is right. The deadline turns a
        // lost upload into a failed assertion instead of an endless loop.
        while ((server.uploads().size() < count || http.pending() > 0) &&
               std::chrono::steady_clock::now() < end) {
            world.Tick();
            http.Poll();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(server.uploads().size(), count);
    }

    // What the server stored, decoded as the server would.
    std::string Received(std::size_t i) {
        auto decoded = engine::Base64::Decode(Param(server.uploads().at(i), "gamedata"));
        return decoded.value_or("<not base64>");
    }

    // Members are destroyed in reverse order: world first, as it holds a pointer to http, then
    // http, and the server last.
    GameDataServer server;
    engine::HttpClient http;
    test::DataWorld world;
};

TEST_F(UploadTest, FirstStartUploadsTheNewRecordWithItsMarkers) {
    DataManager* data = world.Start();
    WaitForUploads(1);
    auto q = server.uploads()[0];
    EXPECT_EQ(Param(q, "uuid"), data->user_uuid);
    EXPECT_EQ(Param(q, "platform"), engine::ToString(world.app.platform));
    UserData sent = UserData{};
    sent.ownCarList = {1};
    sent.nomoreGoldDay = test::kToday;
    sent.offlineTime = static_cast<int>(test::kNoon);
    EXPECT_EQ(Received(0), sent.ToJson() + "{gold:-1}");
}

TEST_F(UploadTest, ServerReceivesExactlyTheRecordAndGold) {
    DataManager* data = world.StartAndLoad();
    // Takes in the upload of the new record first, so the three sent below have the indexes 1 to
    // 3.
    WaitForUploads(1);
    // Records of three lengths, so the base64 ends in "=", "==" and no padding; gold past
    // any machine integer.
    std::vector<std::string> expected;
    std::set<std::string> endings;
    // The levels have one, two and three digits, so the text grows by one byte each time and its
    // length passes through the three remainders modulo 3 that decide the padding.
    for (int lv : {7, 12, 345}) {
        data->userData.curLvId = lv;
        data->userData.gold = BigInteger::Parse("-98765432109876543210987654321").value();
        data->SaveDataToServer();
        expected.push_back(data->userData.ToJson() + "{gold:-98765432109876543210987654321}");
        std::string b64 = engine::Base64::Encode(expected.back());
        // Without padding the start is b64.size(), which gives an empty string; substr(npos) would
        // throw.
        endings.insert(b64.substr(
            b64.find_first_of('=') == std::string::npos ? b64.size() : b64.find_first_of('=')));
    }
    EXPECT_EQ(endings, (std::set<std::string>{"", "=", "=="}));
    WaitForUploads(4);
    // The three requests run side by side, so they may arrive in any order.
    std::multiset<std::string> received;
    for (std::size_t i = 1; i < 4; ++i) received.insert(Received(i));
    EXPECT_EQ(received, std::multiset<std::string>(expected.begin(), expected.end()));
}

TEST_F(UploadTest, QueryValuesWithPlusSlashAndEqualsArriveIntact) {
    // The record's JSON is plain ASCII without the characters whose base64 holds "+" or "/",
    // so take an installation id stored by some other build: every value goes through the
    // same encoding.
    world.prefs.SetString(record_keys::kUserUuid, "a+b/c=d e&f");
    DataManager* data = world.Start();
    // An unescaped "&" would end the value at "a+b/c=d e", and a bare "+" can be read as a space
    // when the query is decoded.
    EXPECT_NE(data->UploadUrl().find("uuid=a%2Bb%2Fc%3Dd%20e%26f&"), std::string::npos)
        << data->UploadUrl();
    WaitForUploads(1);
    EXPECT_EQ(Param(server.uploads()[0], "uuid"), "a+b/c=d e&f");
}

TEST_F(UploadTest, AFailedUploadIsDroppedAndTheGameGoesOn) {
    world.settings =
        engine::Settings::Load(engine::Files::AssetsRoot() / "settings.json", {},
                               [](const std::string& name) -> std::optional<std::string> {
                                   if (name == "LUMENROAD_SERVER_URL")
                                       return "http://127.0.0.1:1";  // nobody there
                                   return std::nullopt;
                               });
    DataManager* data = world.Start();
    auto end = std::chrono::steady_clock::now() + 10s;
    while (http.pending() > 0 && std::chrono::steady_clock::now() < end) {
        world.Tick();
        http.Poll();
    }
    EXPECT_EQ(http.pending(), 0u);
    world.Load();
    EXPECT_TRUE(data->init);
    // The fixture's server is still running, so its empty list shows that the upload did not go to
    // the address from SetUp.
    EXPECT_TRUE(server.uploads().empty());
}

}  // namespace
}  // namespace lumen

// Uploads into the real server, from the real game and from hand-made requests.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "data/record_store.h"
#include "data/user_data.h"
#include "e2e/run_lumenroad.h"
#include "platform/crypto/base64.h"
#include "platform/net/url.h"
#include "platform/store/prefs.h"
#include "store_param.h"

namespace lumen::server::test {
namespace {

using Json = nlohmann::json;

// The gamedata value the game sends for `record`.
std::string GameData(const UserData& record) {
    // Gold follows the JSON object as a second brace group, so the decoded text ends like
    // "}{gold:977}". It is written as decimal text, which keeps large values whole.
    return engine::Base64::Encode(record.ToJson() + "{gold:" + record.gold.ToString() + "}");
}

// The data goes in as it is: callers escape it themselves, or leave it raw to test that form. The
// platform is fixed here, while the real game below reports its own.
std::string UploadPath(const std::string& uuid, const std::string& rawData) {
    return "/gameapp/rescue/gamedata?uuid=" + uuid + "&platform=Android&gamedata=" + rawData;
}

// Gives 32 lower-case hex digits, padded with zeros, plus the terminator: Uuid(10) ends in "0a".
// The fixed width makes text order follow n.
std::string Uuid(int n) {
    char buf[33];
    std::snprintf(buf, sizeof buf, "%032x", n);
    return buf;
}

// Plays the real game against the real server and compares three things: the upload history, the
// latest record and the analytics events. The game's own dump is the measure for the first two.
TEST_P(StoreTest, TheGameUploadsANewPlayerAndACompletedLevel) {
    auto server = StartServer();
    ASSERT_TRUE(server->up());
    const std::filesystem::path save = dir.path / "save";
    std::filesystem::create_directories(save);
    // A minute of the bot: the first start's upload, then a completed level or more.
    e2e::RunResult run =
        e2e::RunLumenroad({"--headless", "--autoplay", "--seconds", "60", "--data-dir",
                           save.string(), "--dump", (dir.path / "dump.json").string()},
                          dir.path, {"LUMENROAD_SERVER_URL=" + server->base()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The game picks its own id, so it is read from the saved preferences after the run has ended.
    const std::string uuid = engine::Prefs(save).GetString("USER_UUID_KEY");
    const Json dump = Json::parse(e2e::ReadFile(dir.path / "dump.json"));
    const int level = dump["record"]["curLvId"].get<int>();
    // Later checks need a second upload after the first start's one, and that comes with a
    // completed level.
    ASSERT_GE(level, 2) << "the bot should clear level 1 in a minute";

    // The history: the new player's record first, with the new-record markers.
    SqlRows history =
        Query("SELECT platform, level, gold, cars FROM uploads WHERE uuid = ? ORDER BY id", {uuid});
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ(history[0][0], "LinuxPlayer");
    EXPECT_EQ(history[0][1], "1");
    // The first upload's gold is the marker -1 and no balance; the junk test below expects another
    // negative amount, -7, to be refused.
    EXPECT_EQ(history[0][2], "-1");
    EXPECT_EQ(history[0][3], "1");
    EXPECT_EQ(history.back()[1], std::to_string(level));

    // The latest record is the one uploaded after the last completed level.
    SqlRows player =
        Query("SELECT level, cars, record, diamond FROM players WHERE uuid = ?", {uuid});
    ASSERT_EQ(player.size(), 1u);
    EXPECT_EQ(player[0][0], std::to_string(level));
    const Json stored = Json::parse(*player[0][2]);
    EXPECT_EQ(stored["curLvId"], level);
    // The stored record is compared with the game's dump, so a field lost on the way to the server
    // would show here.
    EXPECT_EQ(stored["ownCarList"], dump["record"]["ownCarList"]);
    EXPECT_GE(std::stoi(*player[0][3]), 0);

    // Its analytics arrived too: the level's start and completion.
    SqlRows progress = Query(
        "SELECT status FROM events WHERE uuid = ? AND kind = 'progression' AND name = 'Level1'",
        {uuid});
    // A set, since a level may be started more than once and the order of events does not matter
    // here.
    std::set<std::string> statuses;
    for (const auto& r : progress) statuses.insert(*r[0]);
    EXPECT_TRUE(statuses.count("Start") && statuses.count("Complete")) << progress.size();
}

TEST_P(StoreTest, RawAndEncodedUploadsStoreTheSameRecord) {
    auto server = StartServer();
    ASSERT_TRUE(server->up());
    // The record JSON is ASCII without "~" or "?", so the game's own base64 never holds "+"
    // or "/"; a member the record does not have (ignored on reading) brings both in.
    UserData record;
    record.ownCarList = {1, 3};
    record.gold = engine::BigInteger(977);
    std::string json = record.ToJson();
    // The last character is the closing brace, so inserting just before it makes the note the
    // object's last member.
    json.insert(json.size() - 1, ",\"note\":\"~~~???\"");
    const std::string data = engine::Base64::Encode(json + "{gold:977}");
    // Without both characters in the data the three forms below would not differ where it matters,
    // so the test stops if the encoding lacks one.
    ASSERT_NE(data.find('+'), std::string::npos);
    ASSERT_NE(data.find('/'), std::string::npos);
    std::string spaced = data;  // a "+" that arrived as an encoded space
    // Searching from the front each time still ends, because the replacement holds no "+".
    for (std::size_t at; (at = spaced.find('+')) != std::string::npos;)
        spaced.replace(at, 1, "%20");

    httplib::Client client("127.0.0.1", server->port());
    // Fully escaped, raw, and with each "+" turned into an encoded space.
    const std::vector<std::string> forms = {engine::UrlEncode(data), data, spaced};
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // Each form gets its own id, so each leaves its own player row to compare.
        auto res = client.Get(UploadPath(Uuid(int(i) + 1), forms[i]).c_str());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << i << ": " << res->body;
    }
    SqlRows rows = Query("SELECT record, gold FROM players ORDER BY uuid");
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& r : rows) {
        // The extra note is gone from the stored text: the server stores what it read into a
        // record, written out again, and not the text it was sent.
        EXPECT_EQ(*r[0], record.ToJson());
        EXPECT_EQ(*r[1], record.gold.ToString());
    }
}

TEST_P(StoreTest, JunkOversizeAndFloodsAreRefusedAndNothingIsStored) {
    // A small limit keeps the flood at the end short.
    auto server = StartServer({"--uploads-per-minute", "5"});
    ASSERT_TRUE(server->up());
    httplib::Client client("127.0.0.1", server->port());
    UserData record;
    // A valid value, so a case that uses it is refused for the other, broken part of its path.
    const std::string good = engine::UrlEncode(GameData(record));
    // Wraps the text in correct base64 and escaping, so the refusal must come from the content
    // itself.
    auto data = [](const std::string& text) {
        return engine::UrlEncode(engine::Base64::Encode(text));
    };
    struct Case {
        std::string path;
        int status;
    };
    // Most cases answer 400. The 4000 braces become 5336 base64 characters and answer 413, so
    // their size is judged and not their broken JSON.
    const std::vector<Case> cases = {
        {"/gameapp/rescue/gamedata", 400},
        {UploadPath("not-an-id", good), 400},
        {UploadPath(Uuid(1).substr(0, 31) + "G", good), 400},
        {"/gameapp/rescue/gamedata?uuid=" + Uuid(1) + "&platform=%3Cscript%3E&gamedata=" + good,
         400},
        {UploadPath(Uuid(1), "%%%"), 400},
        {UploadPath(Uuid(1), "not*base64"), 400},
        {UploadPath(Uuid(1), data("{\"curLvId\":2}")), 400},              // no gold part
        {UploadPath(Uuid(1), data("[1,2]{gold:5}")), 400},                // not an object
        {UploadPath(Uuid(1), data("{\"curLvId\":\"x\"}{gold:5}")), 400},  // wrong type
        {UploadPath(Uuid(1), data("{\"curLvId\":-4}{gold:5}")), 400},     // out of range
        {UploadPath(Uuid(1), data("{\"curLvId\":2}{gold:1e9}")), 400},
        {UploadPath(Uuid(1), data("{\"curLvId\":2}{gold:-7}")), 400},
        {UploadPath(Uuid(1), data(std::string(4000, '{'))), 413},
        {UploadPath(Uuid(1), good) + "&uuid=" + Uuid(2), 400},  // a repeated key
    };
    // More than five of these requests carry Uuid(1) and still get their own status, not 429, so
    // refused junk does not use up an id's uploads for the minute.
    for (const Case& c : cases) {
        auto res = client.Get(c.path.c_str());
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path << ": " << res->body;
        EXPECT_FALSE(res->body.empty()) << "a refusal says why";
    }
    // Oversize headers and bodies.
    httplib::Headers big{{"X-Padding", std::string(7000, 'a')},
                         {"X-More", std::string(7000, 'b')},
                         {"X-Yet-More", std::string(7000, 'c')}};
    // The upload itself is valid; the three padding headers, 21000 characters together, are what
    // is too large.
    auto res = client.Get(UploadPath(Uuid(3), good).c_str(), big);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 431);
    // Two mebibytes of spaces (2 << 20 is 2097152): refused for size.
    res = client.Post("/gameapp/rescue/events", std::string(2u << 20, ' '), "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);
    // Checked before the flood, while the store must still be empty after every refusal so far.
    EXPECT_EQ(Count("uploads"), 0);
    EXPECT_EQ(Count("players"), 0);
    EXPECT_EQ(Count("events"), 0);

    // A flood from one id: five a minute pass, the rest are refused and not stored; another
    // id is not held back by it.
    int accepted = 0, limited = 0;
    for (int i = 0; i < 12; ++i) {
        auto r = client.Get(UploadPath(Uuid(7), good).c_str());
        ASSERT_TRUE(r);
        // Each comparison adds 0 or 1. The two totals, 5 and 7, make up all 12 requests, so no
        // other status came back.
        accepted += r->status == 200;
        limited += r->status == 429;
    }
    EXPECT_EQ(accepted, 5);
    EXPECT_EQ(limited, 7);
    auto other = client.Get(UploadPath(Uuid(8), good).c_str());
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);
    // Five from the flooding id and one from the other; the seven refused ones left no history
    // row.
    EXPECT_EQ(Count("uploads"), 6);
    EXPECT_EQ(server->Stop(), 0) << server->errors();
}

// Uploads from eight clients until a few hundred are answered, then ends the server while
// the rest are still arriving; every answered upload must be in the store afterwards.
void LoadThenEnd(StoreTest& test, bool kill) {
    auto server = test.StartServer();
    ASSERT_TRUE(server->up());
    UserData record;
    const std::string good = engine::UrlEncode(GameData(record));
    // Shared by all clients, so each request has an id of its own. That keeps the per-id limit out
    // of play and lets the last check compare players with uploads.
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    // Written by eight threads, so each access while they run holds the mutex.
    std::vector<std::string> answered;
    std::vector<std::thread> clients;
    for (int t = 0; t < 8; ++t) {
        clients.emplace_back([&] {
            // One connection for each thread, so that uploads really arrive at the same time.
            httplib::Client client("127.0.0.1", server->port());
            client.set_keep_alive(true);
            while (!stop) {
                const std::string id = Uuid(++next);
                auto res = client.Get(UploadPath(id, good).c_str());
                // Just a 200 is a promise that the upload is kept. Requests cut off when the
                // server ends give no result and are not recorded.
                if (res && res->status == 200) {
                    std::lock_guard lock(mutex);
                    answered.push_back(id);
                }
            }
        });
    }
    while (true) {
        {
            std::lock_guard lock(mutex);
            if (answered.size() >= 300) break;
        }
        // The lock is already released here, so the clients can go on recording while this thread
        // sleeps.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (kill) {
        server->Kill();
    } else {
        EXPECT_EQ(server->Stop(), 0) << "SIGTERM stops it cleanly";
    }
    // Set after the server has ended, not before: otherwise the clients would stop first and the
    // server would end without load.
    stop = true;
    // After the joins nothing writes to answered any more, so it is read below without the lock.
    for (auto& c : clients) c.join();

    auto again = test.StartServer();
    ASSERT_TRUE(again->up()) << "the store opens again after the kill";
    std::set<std::string> stored;
    for (const auto& r : test.Query("SELECT uuid FROM players")) stored.insert(*r[0]);
    std::size_t missing = 0;
    // The check goes one way. The store may hold more than was answered, since an upload can be
    // saved and its reply lost.
    for (const std::string& id : answered) missing += stored.count(id) == 0;
    EXPECT_EQ(missing, 0u) << "of " << answered.size() << " answered uploads";
    // Each id was sent once, so the latest records and the history rows must be equal in number. A
    // difference would mean that an upload was saved by halves when the server ended.
    EXPECT_EQ(static_cast<long long>(stored.size()), test.Count("uploads"));
}

// A server that answered before its upload was saved would lose it here and fail on the missing
// count.
TEST_P(StoreTest, EveryAnsweredUploadSurvivesAKillDuringLoad) {
    LoadThenEnd(*this, true);
}

// Here the server must also end with exit code 0 while uploads are still coming in.
TEST_P(StoreTest, AStopDuringLoadFinishesWhatItAnswered) {
    LoadThenEnd(*this, false);
}

TEST_P(StoreTest, ConcurrentUploadsOfOneIdKeepEveryHistoryRowAndOneLatestRecord) {
    // All 320 uploads (8 clients, 40 each) use one id, so the limit is raised far above that.
    auto server = StartServer({"--uploads-per-minute", "100000"});
    ASSERT_TRUE(server->up());
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < 8; ++t) {
        clients.emplace_back([&, t] {
            httplib::Client client("127.0.0.1", server->port());
            UserData record;
            for (int i = 0; i < 40; ++i) {
                // Gives each upload its own level: client 3 sends 301 to 340. Each client waits
                // for its answer before sending the next, so its own uploads stay in order.
                record.curLvId = 1 + t * 100 + i;
                auto res =
                    client.Get(UploadPath(Uuid(42), engine::UrlEncode(GameData(record))).c_str());
                answered += res && res->status == 200;
            }
        });
    }
    for (auto& c : clients) c.join();
    EXPECT_EQ(answered, 320);
    EXPECT_EQ(Count("uploads"), 320);
    EXPECT_EQ(Count("players"), 1);
    // The latest record is one that was uploaded last by some client.
    const int level = std::stoi(*Query("SELECT level FROM players")[0][0]);
    // A client's last level is 40 plus 100 times its number, so the remainder is 40 whichever
    // client came last. Any other remainder would mean that an older upload had overwritten a
    // newer one.
    EXPECT_EQ(level % 100, 40);
}

// A plain test outside the two-store suite, because it has to restart the database cluster itself.
TEST(PostgresStore, UploadsGoOnAfterTheDatabaseRestarts) {
    std::string why;
    bool installed = false;
    ScratchPostgres* pg = ScratchPostgres::Get(&why, &installed);
    // A machine without PostgreSQL skips the test, but one that has it and cannot start the
    // cluster fails it.
    if (!installed) GTEST_SKIP() << "PostgreSQL tests skipped: " << why;
    ASSERT_NE(pg, nullptr) << "the scratch PostgreSQL cluster did not start: " << why;
    TempDir dir;
    const std::string address = pg->NewDatabase();
    ServerProcess server({"--db", address, "--data-dir", dir.path.string()});
    ASSERT_TRUE(server.up());
    httplib::Client client("127.0.0.1", server.port());
    const std::string good = engine::UrlEncode(GameData(UserData{}));
    ASSERT_EQ(client.Get(UploadPath(Uuid(1), good).c_str())->status, 200);
    const char* index = "/gameapp/rescue/tables/1.0.0/index.json";
    // No table is published, so 404 is the normal answer here, and getting it takes a read from
    // the store.
    ASSERT_EQ(client.Get(index)->status, 404);  // a reading connection is pooled
    ASSERT_TRUE(pg->Restart());
    // The writer's connection broke with the restart; it takes a fresh one.
    int status = 0;
    // Up to four tries, each with a new id. A 503 is allowed while the broken connection is
    // replaced; any other failure is not.
    for (int i = 2; i < 6 && status != 200; ++i) {
        auto res = client.Get(UploadPath(Uuid(i), good).c_str());
        ASSERT_TRUE(res);
        status = res->status;
        EXPECT_TRUE(status == 200 || status == 503) << status;
    }
    EXPECT_EQ(status, 200);
    // So do the readers: a broken pooled connection fails one request and is dropped.
    for (int i = 0; i < 3 && (status = client.Get(index)->status) == 503; ++i) {
    }
    // Back to 404 means the query ran again and found no table; 503 would mean that the readers
    // are still cut off.
    EXPECT_EQ(status, 404);
}

TEST_P(StoreTest, AdminRoutesRefuseWithoutTheToken) {
    const std::filesystem::path tokenFile = dir.path / "token";
    // The file ends in a newline and the header below does not, so the server has to drop it when
    // it reads the token.
    std::ofstream(tokenFile) << "s3cret-token\n";
    auto server = StartServer({"--admin-token-file", tokenFile.string()});
    ASSERT_TRUE(server->up());
    httplib::Client client("127.0.0.1", server->port());
    // The last route stands for no known page and must answer 401 too, so a caller without the
    // token cannot learn which routes exist.
    const std::vector<std::string> routes = {"/admin/api/stats", "/admin/api/players/" + Uuid(1),
                                             "/admin/api/players/" + Uuid(1) + "/restore",
                                             "/admin/anything"};
    for (const std::string& route : routes) {
        // No header, a wrong token, the right token with more text after it, and the right token
        // without the "Bearer" scheme. The third would pass if just the beginning were compared.
        for (const httplib::Headers& h :
             {httplib::Headers{}, httplib::Headers{{"Authorization", "Bearer wrong"}},
              httplib::Headers{{"Authorization", "Bearer s3cret-token-longer"}},
              httplib::Headers{{"Authorization", "s3cret-token"}}}) {
            auto res = client.Get(route.c_str(), h);
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 401) << route;
        }
    }
    auto ok = client.Get("/admin/api/stats", {{"Authorization", "Bearer s3cret-token"}});
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_TRUE(Json::parse(ok->body).contains("funnel"));

    // Without any token configured, nothing gets in, whatever is offered.
    server->Stop();
    // Setting the variable here keeps a token from the environment of the test machine out of this
    // server.
    auto open = StartServer({}, {"LUMENROAD_ADMIN_TOKEN="});
    ASSERT_TRUE(open->up());
    httplib::Client second("127.0.0.1", open->port());
    for (const char* offered : {"", "Bearer ", "Bearer s3cret-token"}) {
        auto res = second.Get("/admin/api/stats", {{"Authorization", offered}});
        ASSERT_TRUE(res);
        // 403 and not the 401 above: with no token configured, no header can be the right one.
        EXPECT_EQ(res->status, 403);
    }
}

// Follows one record from the upload through the admin pages and the restore command back into a
// running game.
TEST_P(StoreTest, SupportFindsAPlayersLatestRecordAndItsRestoreEntries) {
    // No line end this time: a token file works with or without one.
    std::ofstream(dir.path / "token") << "t0ken";
    auto server = StartServer({"--admin-token-file", (dir.path / "token").string()});
    ASSERT_TRUE(server->up());
    httplib::Client client("127.0.0.1", server->port());
    UserData record;
    record.curLvId = 7;
    record.gold = engine::BigInteger(123456789);
    record.ownCarList = {1, 2};
    ASSERT_EQ(client.Get(UploadPath(Uuid(5), engine::UrlEncode(GameData(record))).c_str())->status,
              200);
    const httplib::Headers auth{{"Authorization", "Bearer t0ken"}};
    auto res = client.Get(("/admin/api/players/" + Uuid(5)).c_str(), auth);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    Json j = Json::parse(res->body);
    EXPECT_EQ(j["level"], 7);
    // Gold comes back as a string, so large amounts do not depend on the reader's number type.
    EXPECT_EQ(j["gold"], "123456789");
    EXPECT_EQ(j["record"]["ownCarList"], Json::parse("[1,2]"));

    // The restore entries are what the game itself stores: its cipher reads them back.
    res = client.Get(("/admin/api/players/" + Uuid(5) + "/restore").c_str(), auth);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    j = Json::parse(res->body);
    EXPECT_EQ(j["USER_UUID_KEY"], Uuid(5));
    // Gold is a plain entry of its own, while the record is encrypted under another key and has to
    // be decrypted to be compared.
    EXPECT_EQ(j["HtTQTvGiVNdCTJcOESXFBmQANeNRWCGq"], "123456789");
    auto plain = record_cipher::Decrypt(
        j["LYoDRJKeSaGVCACNWtIEPgBZYaBITaxOCkOpHPSC"].get<std::string>(), "Quokka61");
    ASSERT_TRUE(plain);
    EXPECT_EQ(UserData::FromJson(*plain)->curLvId, 7);

    // With the right token an id that never uploaded is a 404, so the answer is about the player
    // and not about access.
    EXPECT_EQ(client.Get(("/admin/api/players/" + Uuid(6)).c_str(), auth)->status, 404);

    // Support puts it back on a desktop device, and the game starts from it.
    const std::filesystem::path device = dir.path / "device";
    // The command works on the store by its address, while the server is still running on it.
    const std::string command = ServerBinary().string() + " restore --uuid " + Uuid(5) + " --db '" +
                                address + "' " + device.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // Two seconds without autoplay: long enough to load the record, with no bot to move it past
    // level 7.
    e2e::RunResult run =
        e2e::RunLumenroad({"--headless", "--seconds", "2", "--data-dir", device.string(), "--dump",
                           (dir.path / "dump.json").string()},
                          dir.path, {"LUMENROAD_SERVER_URL=" + server->base()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json dump = Json::parse(e2e::ReadFile(dir.path / "dump.json"));
    EXPECT_EQ(dump["record"]["curLvId"], 7);
    EXPECT_EQ(dump["record"]["ownCarList"], Json::parse("[1,2]"));
    // The device takes over the old id as well, so it goes on as the same player.
    EXPECT_EQ(engine::Prefs(device).GetString("USER_UUID_KEY"), Uuid(5));
    const std::string unknown = ServerBinary().string() + " restore --uuid " + Uuid(6) + " --db '" +
                                address + "' " + device.string() + " > /dev/null 2>&1";
    // A player that is not in the store must make the command fail.
    EXPECT_NE(std::system(unknown.c_str()), 0);
}

TEST_P(StoreTest, TheSchemaIsAppliedOnceAndANewerStoreIsLeftAlone) {
    {
        // The inner block lets go of the first server before the second one opens the same store.
        auto server = StartServer();
        ASSERT_TRUE(server->up());
    }
    auto again = StartServer();  // a second start applies nothing twice
    ASSERT_TRUE(again->up()) << again->errors();
    again->Stop();
    // One row after two starts: the second start found the schema in place and added no version
    // row.
    EXPECT_EQ(Query("SELECT version FROM schema_version").size(), 1u);

    // Stands in for a store already raised by a later server.
    Query("INSERT INTO schema_version (version) VALUES (99)");
    TempDir quiet;
    // Bounded, so a server that wrongly starts fails the test instead of hanging it.
    const std::string command = "timeout 30 " + ServerBinary().string() + " --port 0 --db '" +
                                address + "' > /dev/null 2> " + (quiet.path / "err").string();
    // timeout also exits with a non-zero code when it has to end the command, so this check alone
    // cannot tell a refusal from a server that kept running. The message checked next can.
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_NE(e2e::ReadFile(quiet.path / "err").find("newer than this server"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values("sqlite", "postgresql"), StoreName);

}  // namespace
}  // namespace lumen::server::test

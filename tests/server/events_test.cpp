// Analytics batches: the ingest route and the game's own sender with its queue.
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "e2e/run_lumenroad.h"
#include "store_param.h"

namespace lumen::server::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Compresses in a single deflate call with Z_FINISH. That works because the buffer is sized by
// deflateBound, so the whole stream fits and no loop is needed. In the window argument, 15 is the
// largest window and the added 16 asks zlib for a gzip wrapper instead of its own.
std::string Gzip(const std::string& text) {
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, text.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer to the bytes written; total_out has to be read while the stream is still
    // open.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

const char* kId = "0123456789abcdef0123456789abcdef";

// One good batch goes in first, then a series of bad ones; the row count at the end shows that
// none of the bad ones left anything behind.
TEST_P(StoreTest, AGzippedBatchIsStoredAndMalformedOnesAreNot) {
    auto server = StartServer();
    ASSERT_TRUE(server->up());
    httplib::Client client("127.0.0.1", server->port());
    const Json batch = {{"uuid", kId},
                        {"platform", "Android"},
                        {"events",
                         {{{"time", 1.5e9}, {"event", "design"}, {"id", "OneMore:AdClick2"}},
                          {{"time", 1.5e9},
                           {"event", "progression"},
                           {"status", "Fail"},
                           {"progression01", "Level3"},
                           {"score", 37}},
                          {{"time", 1.5e9},
                           {"event", "resource"},
                           {"flow", "Source"},
                           {"currency", "Diamond"},
                           {"amount", 60},
                           {"itemType", "IAP"},
                           {"itemId", "lumenroad_pay_item_1"}}}}};
    httplib::Headers gzip{{"Content-Encoding", "gzip"}};
    auto res = client.Post("/gameapp/rescue/events", gzip, Gzip(batch.dump()), "application/json");
    // The result is false when no answer came at all, so it is checked before the status is read.
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    // The three kinds of event share one table. For a progression event the name column holds
    // progression01 and the amount column holds the score, here "Level3" and 37.
    SqlRows rows = Query(
        "SELECT kind, name, status, amount, item_type, item_id FROM events "
        "WHERE uuid = ? ORDER BY id",
        {std::string(kId)});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], "OneMore:AdClick2");
    EXPECT_EQ(rows[1][1], "Level3");
    EXPECT_EQ(rows[1][2], "Fail");
    // Compared as a number, so the way a store writes 37 as text does not matter.
    EXPECT_EQ(std::stod(*rows[1][3]), 37);
    EXPECT_EQ(rows[2][5], "lumenroad_pay_item_1");

    // Copies the good batch and replaces one key, so a refusal can only come from that key.
    auto with = [&](const char* key, Json value) {
        Json b = batch;
        b[key] = std::move(value);
        return b.dump();
    };
    const std::vector<std::pair<const char*, std::string>> junk = {
        {"not JSON", "{\"uuid\":"},
        {"an array", "[]"},
        {"a bad id", with("uuid", "x")},
        {"no events", with("events", 5)},
        {"an unknown kind", with("events", Json::array({{{"time", 1}, {"event", "bogus"}}}))},
        {"a field of the wrong type",
         with("events", Json::array({{{"time", 1}, {"event", "design"}, {"id", 4}}}))},
        {"no time", with("events", Json::array({{{"event", "design"}, {"id", "x"}}}))},
        {"gzip that is not", std::string("\x1f\x8b garbage", 10)},
    };
    for (const auto& [what, body] : junk) {
        httplib::Headers h;
        // The other bodies go without Content-Encoding and are judged as plain JSON; this one has
        // to fail in unpacking.
        if (std::string(what) == "gzip that is not") h = gzip;
        auto r = client.Post("/gameapp/rescue/events", h, body, "application/json");
        ASSERT_TRUE(r) << what;
        // Integer division accepts the whole 4xx range: 400 and 413 both give 4, while a 500 gives
        // 5 and fails.
        EXPECT_EQ(r->status / 100, 4) << what << ": " << r->body;
    }
    // A small body that unpacks past the limit.
    auto bomb = client.Post("/gameapp/rescue/events", gzip, Gzip(std::string(8u << 20, ' ')),
                            "application/json");
    ASSERT_TRUE(bomb);
    // 8 << 20 is 8,388,608 spaces, which deflate to roughly 8 KB, so the unpacked size is what
    // brings the 413.
    EXPECT_EQ(bomb->status, 413);
    // Still the three rows of the first batch.
    EXPECT_EQ(Count("events"), 3);
}

TEST_P(StoreTest, ThePageOfAnotherOriginMayPostBatchesAndReadTheAnswer) {
    auto server = StartServer();
    ASSERT_TRUE(server->up());
    httplib::Client client("127.0.0.1", server->port());
    // The client is not a browser, so the headers a browser would send before a cross-origin JSON
    // post are written out by hand.
    httplib::Headers page{{"Origin", "http://127.0.0.1:8720"},
                          {"Access-Control-Request-Method", "POST"},
                          {"Access-Control-Request-Headers", "content-type"}};
    auto preflight = client.Options("/gameapp/rescue/events", page);
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Methods"), "POST");
    // Searched rather than compared, since the header may list other names too.
    EXPECT_NE(preflight->get_header_value("Access-Control-Allow-Headers").find("Content-Type"),
              std::string::npos);

    const Json batch = {{"uuid", kId},
                        {"platform", "WebGLPlayer"},
                        {"events", {{{"time", 1.5e9}, {"event", "design"}, {"id", "RaceStart"}}}}};
    auto posted = client.Post("/gameapp/rescue/events", {{"Origin", "http://127.0.0.1:8720"}},
                              batch.dump(), "application/json");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->status, 200);
    EXPECT_EQ(posted->get_header_value("Access-Control-Allow-Origin"), "*");
    // Sent without an Origin header, so the allowance must be on the answer whether or not one is
    // given.
    auto refused = client.Post("/gameapp/rescue/events", "{}", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(refused->get_header_value("Access-Control-Allow-Origin"), "*")
        << "a refusal is readable too, so the page can drop the batch";
    EXPECT_EQ(Count("events"), 1);

    // Without that header a browser keeps the answer from a page of another origin, so the admin
    // routes stay unreadable to it. The status is not looked at here.
    auto admin = client.Get("/admin/api/stats", {{"Origin", "http://127.0.0.1:8720"}});
    ASSERT_TRUE(admin);
    EXPECT_FALSE(admin->has_header("Access-Control-Allow-Origin"));
}

TEST_P(StoreTest, TheGamesEventsWaitForTheServerAcrossRestarts) {
    const fs::path save = dir.path / "save";
    fs::create_directories(save);
    auto play = [&](const std::string& url) {
        e2e::RunResult run = e2e::RunLumenroad(
            {"--headless", "--autoplay", "--seconds", "30", "--data-dir", save.string()}, dir.path,
            {"LUMENROAD_SERVER_URL=" + url});
        ASSERT_EQ(run.status, 0) << run.err;
    };
    // No server: the events stay queued.
    play("http://127.0.0.1:9");
    const std::string queued = e2e::ReadFile(save / "analytics.jsonl");
    const auto lines = std::count(queued.begin(), queued.end(), '\n');
    ASSERT_GT(lines, 3);
    EXPECT_EQ(e2e::ReadFile(save / "analytics.sent"), "");

    // The next start with a server sends those and its own, each once; what came after the
    // last send waits in the queue for the start after.
    auto server = StartServer();
    ASSERT_TRUE(server->up());
    play(server->base());
    const std::string all = e2e::ReadFile(save / "analytics.jsonl");
    // Sending leaves the queue file's earlier bytes as they were; progress shows in the offset
    // alone.
    EXPECT_EQ(all.substr(0, queued.size()), queued);
    const std::size_t sent = std::stoul(e2e::ReadFile(save / "analytics.sent"));
    // Past the first run's bytes, so the second run delivered some of its own events as well. The
    // upper bound that follows keeps the iterator below inside the string.
    ASSERT_GT(sent, queued.size());
    ASSERT_LE(sent, all.size());
    // Each newline before the offset is one delivered event. An event sent twice would make the
    // table's count higher than this, and a lost one lower.
    EXPECT_EQ(Count("events"), std::count(all.begin(), all.begin() + long(sent), '\n'));
    // The offset falls just after a line's end, so the next send starts on a whole event.
    EXPECT_EQ(all[sent - 1], '\n');
}

}  // namespace
}  // namespace lumen::server::test

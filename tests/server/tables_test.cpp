// Tables published on the server, checked as the game's loader checks them, fetched by the
// real game and used at its next start.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "e2e/run_lumenroad.h"
#include "platform/crypto/sha256.h"
#include "platform/store/files.h"
#include "store_param.h"

namespace lumen::server::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Each table the tests publish starts from the shipped copy, so what is refused differs from a
// loadable table just in the part under test.
std::string Bundled(const std::string& table) {
    return e2e::ReadFile(engine::Files::AssetsRoot() / "Data" / (table + ".csv"));
}

// The bundled table with one cell of its first data row replaced (cells split on "," outside
// quotes).
std::string WithCell(const std::string& table, const std::string& column,
                     const std::string& value) {
    // Finds the column's position in the header, then walks the first data row to the cell at that
    // position and splices the value in. An unknown column gives an empty string, not an error.
    std::string text = Bundled(table);
    const std::size_t headerEnd = text.find('\n');
    std::string header = text.substr(0, headerEnd);
    // With CRLF line ends the last header name would otherwise keep its "\r" and never match.
    if (!header.empty() && header.back() == '\r') header.pop_back();
    int index = 0;
    // The condition is always true; it is there to set next. The loop ends by break at the wanted
    // column, or by return after the last name, where next is npos.
    for (std::size_t at = 0, next; (next = header.find(',', at)) != std::string::npos || true;) {
        const std::string name = header.substr(at, next == std::string::npos ? next : next - at);
        if (name == column) break;
        if (next == std::string::npos) return {};
        ++index;
        at = next + 1;
    }
    std::size_t start = headerEnd + 1;
    bool quoted = false;
    int cell = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        // A doubled quote inside a quoted cell flips this twice, so the state comes out right
        // again.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == ',' || c == '\n' || c == '\r') {
            // The delimiter at i stays in the text. For column 1 of the row "1,50,3" the first
            // comma sets start to the "5", the second ends the cell, and just "50" is replaced.
            if (cell == index) return text.substr(0, start) + value + text.substr(i);
            ++cell;
            start = i + 1;
        }
    }
    // A cell counts once the delimiter after it is seen, so a last cell with no line end after it
    // also gives an empty result.
    return {};
}

// Joins the two sides of a table's way: Publish runs the command line tool on the test's store,
// and Play runs the game against a server on that store. The save folder stays the same between
// Play calls, so a table installed by one start is there for the next.
class TablesTest : public StoreTest {
  protected:
    // lumenroad-server publish --version 1.0.0 FOLDER on this test's store.
    int Publish(const std::map<std::string, std::string>& files, std::string* out = nullptr) {
        // A new folder for each call, so files of an earlier publish cannot slip into this one.
        const fs::path folder = dir.path / ("publish" + std::to_string(++published_));
        fs::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the command reads it.
        for (const auto& [name, text] : files) std::ofstream(folder / name) << text;
        // Error output is folded into the pipe, because the tests want the reason for a refusal in
        // out.
        const std::string command = ServerBinary().string() + " publish --version 1.0.0 --db '" +
                                    address + "' " + folder.string() + " 2>&1";
        FILE* p = popen(command.c_str(), "r");
        std::string text;
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) text += buf;
        const int status = pclose(p);
        if (out) *out = text;
        // A command ended by a signal gives -1, so a crash cannot pass for the exit code 1 of a
        // refusal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // One start of the game on the save folder; its dump.
    Json Play(const ServerProcess& server) {
        e2e::RunResult run =
            e2e::RunLumenroad({"--headless", "--seconds", "10", "--data-dir", save.string(),
                               "--dump", (dir.path / "dump.json").string()},
                              dir.path, {"LUMENROAD_SERVER_URL=" + server.base()});
        EXPECT_EQ(run.status, 0) << run.err;
        // Parsing without exceptions turns a broken dump into a discarded value instead of a
        // throw.
        return Json::parse(e2e::ReadFile(dir.path / "dump.json"), nullptr, false);
    }

    static bool Logged(const Json& dump, const std::string& text) {
        for (const auto& line : dump["log"])
            if (line.get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }

    // The write-ahead log can hold rows not yet in the main file, so all three go together.
    // Installed tables in the save folder stay, which gives a new player on an old installation.
    void ForgetPlayer() {
        for (const char* f : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"})
            fs::remove(save / f);
    }

    fs::path save;
    int published_ = 0;

    void SetUp() override {
        StoreTest::SetUp();
        save = dir.path / "save";
        fs::create_directories(save);
    }
};

TEST_P(TablesTest, PublishRefusesWhatTheGameWouldRefuse) {
    const std::string lan = Bundled("lan");
    // The length runs from the header's line end to the row's own, so it takes in the row's
    // newline: with line ends at 8 and 20 it copies 12 characters, 9 to 20.
    const std::string firstLine =
        lan.substr(lan.find('\n') + 1, lan.find('\n', lan.find('\n') + 1) - lan.find('\n'));
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
    };
    const std::vector<Case> cases = {
        {"a repeated text key", {{"lan.csv", lan + firstLine}}},
        {"a cell that is no number", {{"base.csv", WithCell("base", "gasMax", "lots")}}},
        {"gold written as 1e3", {{"base.csv", WithCell("base", "initGold", "1e3")}}},
        {"a level without passengers", {{"level.csv", WithCell("level", "npc", "0")}}},
        {"a file that is no table", {{"levels.csv", Bundled("level")}}},
        {"an empty folder", {}},
        {"a good table beside a bad one",
         {{"car.csv", Bundled("car")}, {"base.csv", WithCell("base", "gasMax", "x")}}},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(Publish(c.files, &out), 1) << c.what << ": " << out;
        EXPECT_FALSE(out.empty()) << c.what;
    }
    // A refused folder stores nothing at all, not even the good car table that lay beside the bad
    // base table.
    EXPECT_EQ(Count("game_tables"), 0);

    const std::string base = WithCell("base", "initDiamond", "777");
    // WithCell reports a missing column by an empty string; stop here rather than publish an empty
    // file.
    ASSERT_FALSE(base.empty());
    std::string out;
    ASSERT_EQ(Publish({{"base.csv", base}}, &out), 0) << out;

    auto server = StartServer();
    ASSERT_TRUE(server->up());
    httplib::Client client("127.0.0.1", server->port());
    auto res = client.Get("/gameapp/rescue/tables/1.0.0/base.csv");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(res->body, base);
    const std::string etag = res->get_header_value("ETag");
    ASSERT_FALSE(etag.empty());
    // Sending the tag back must save the download: 304 and no body.
    res = client.Get("/gameapp/rescue/tables/1.0.0/base.csv", {{"If-None-Match", etag}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 304);
    EXPECT_TRUE(res->body.empty());
    res = client.Get("/gameapp/rescue/tables/1.0.0/index.json");
    ASSERT_TRUE(res);
    // The index names tables without ".csv" and gives the same tag as the download. Comparing the
    // whole object also shows that no refused table is listed.
    EXPECT_EQ(Json::parse(res->body), Json({{"base", etag}}));
    // A table not published, an unknown version, and a version with encoded slashes that points
    // outside the folder all get a plain 404.
    for (const char* missing :
         {"/gameapp/rescue/tables/1.0.0/lan.csv", "/gameapp/rescue/tables/9.9/base.csv",
          "/gameapp/rescue/tables/..%2F..%2Fetc/base.csv"}) {
        res = client.Get(missing);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << missing;
    }
}

TEST_P(TablesTest, APublishedTableIsUsedAtTheNextStartAndABadOneNever) {
    auto server = StartServer();
    ASSERT_TRUE(server->up());
    const std::string base = WithCell("base", "initDiamond", "777");
    ASSERT_EQ(Publish({{"base.csv", base}}), 0);

    // The first start fetches the table and installs it for the next one.
    Json dump = Play(*server);
    EXPECT_TRUE(Logged(dump, "(TABLES) installed 1 table(s) for the next start")) << dump["log"];
    EXPECT_EQ(e2e::ReadFile(save / "1.0.0" / "base.csv"), base);
    const int bundledDiamonds = dump["record"]["diamond"].get<int>();
    // If the bundled value were 777 too, the later checks would prove nothing.
    EXPECT_NE(bundledDiamonds, 777);

    // A new player on the next start gets the published starting diamonds.
    ForgetPlayer();
    dump = Play(*server);
    EXPECT_EQ(dump["record"]["diamond"], 777);
    EXPECT_TRUE(Logged(dump, "(TABLES) the installed tables are up to date"));

    // A table the game would refuse reaches the store behind the publish command's back: the
    // game refuses it too and keeps the good set.
    const std::string badLan = Bundled("lan") + "lan.nomoreGas,again,again\n";
    // The tag is the body's real SHA-256 in quotes, as the row's own body gives it, so a mismatch
    // between the two cannot be the cause of the refusal.
    Query(
        "INSERT INTO game_tables (version, name, body, etag, published_at) "
        "VALUES ('1.0.0', 'lan', ?, ?, 0)",
        {badLan, "\"" + engine::Sha256Hex(badLan) + "\""});
    dump = Play(*server);
    EXPECT_TRUE(Logged(dump, "(TABLES) the server's tables were refused")) << dump["log"];
    // The refused table leaves no file behind, and the base table installed earlier is unchanged.
    EXPECT_FALSE(fs::exists(save / "1.0.0" / "lan.csv"));
    EXPECT_EQ(e2e::ReadFile(save / "1.0.0" / "base.csv"), base);
    // Starting diamonds show just on a new player, so the old one has to go before the installed
    // table can be seen at work again.
    ForgetPlayer();
    dump = Play(*server);
    EXPECT_EQ(dump["record"]["diamond"], 777) << "the good set still loads";
    EXPECT_TRUE(dump["loadError"].is_null() || dump["loadError"] == "") << dump.dump();
}

INSTANTIATE_TEST_SUITE_P(Stores, TablesTest, ::testing::Values("sqlite", "postgresql"), StoreName);

}  // namespace
}  // namespace lumen::server::test

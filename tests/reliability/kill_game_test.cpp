// kill -9 of the real game: at every write of its store during an upgrade session in turn,
// at random moments of a bot's play, and with the offline offer open. After each, the next
// start holds a record that was saved whole (never a mix of two saves, never a new game).
// LUMEN_SOAK=1 (make soak) kills at every write and many more times; make test samples.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/record_store.h"
#include "e2e/session_support.h"
#include "platform/store/prefs.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;
using e2e::Json;

constexpr std::int64_t kClock = 1709285400;  // 2024-03-01T09:30:00
constexpr long long kSeededGold = 1'000'000'000'000LL;
const char* const kUpgrades[] = {"Canvas/MainPanel/bottom/rateBtn",
                                 "Canvas/MainPanel/bottom/capacityBtn",
                                 "Canvas/MainPanel/bottom/hangUpBtn"};

// A kill rule: once `delay` of wall time has passed since the start.
std::function<bool()> After(std::chrono::milliseconds delay) {
    const auto start = std::chrono::steady_clock::now();
    return [start, delay] { return std::chrono::steady_clock::now() - start >= delay; };
}

// An entry of the store as another reader sees it right now; empty when absent.
std::string StoredText(const fs::path& save, std::string_view key) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2((save / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                if (text) value = text;
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return value;
}

bool Soak() {
    const char* soak = std::getenv("LUMEN_SOAK");
    return soak && std::string(soak) == "1";
}

// A player past the guide with plenty of gold and a full tank, last seen at `stamp`.
void Seed(const fs::path& save, std::int64_t stamp) {
    engine::Prefs prefs(save);
    UserData r;
    r.diamond = 50;
    r.gold = kSeededGold;
    r.gas = 30;
    r.curLvId = 3;
    r.guideStep = 3;
    r.offlineTime = static_cast<int>(stamp);
    r.ownCarList = {1};
    RecordStore(prefs, "").Save(r);
}

// Starts the game with the shim; kills it itself once `killWhen` (polled every 20 ms) says so.
// Returns true when the game was killed (by the shim or by the test).
bool RunGame(const fs::path& dir, const std::vector<std::string>& args, long killAt,
             const std::function<bool()>& killWhen = {}) {
    std::vector<std::string> argv{e2e::Binary()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string("LD_PRELOAD=") + LUMEN_KILL_SHIM);
    env.push_back("LUMEN_KILL_AT=" + std::to_string(killAt));
    env.push_back("LUMEN_KILL_COUNT_FILE=" + (dir / "writes.txt").string());
    // The sanitizer runtime wants to be first; the shim only passes calls on.
    env.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const fs::path err = dir / "killed-stderr.txt";
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start the game";
        return false;
    }
    int status = 0;
    if (killWhen) {
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (killWhen()) {
                kill(pid, SIGKILL);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    waitpid(pid, &status, 0);
    if (!WIFSIGNALED(status) && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        ADD_FAILURE() << e2e::ReadFile(err);
    return WIFSIGNALED(status);
}

// The next start after a kill: no record lost or unreadable, nothing half-saved.
Json Restart(e2e::Device& device, std::int64_t clock, const std::vector<std::string>& script = {}) {
    Json dump = device.Start(clock, 4.5, script);
    const std::string& err = device.last().err;
    for (const char* bad : {"could not be read", "new record", "is damaged", "backup"})
        EXPECT_EQ(err.find(bad), std::string::npos) << bad << " in:\n" << err;
    return dump;
}

class KillGame : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(e2e::Binary().empty()); }
    e2e::Table levelUp{"levelup"};

    // Gold paid for the upgrades a record holds, by the shipped prices.
    long long Paid(const Json& record) {
        long long paid = 0;
        const char* costs[] = {"rateCost", "capacityCost", "hangUpCost"};
        const char* levels[] = {"rateLevel", "capacityLevel", "hangUpLevel"};
        for (int u = 0; u < 3; ++u)
            for (int lv = 1; lv < record[levels[u]].get<int>(); ++lv)
                paid += levelUp.Number(static_cast<std::size_t>(lv - 1), costs[u]);
        return paid;
    }
};

TEST_F(KillGame, AtEveryWriteOfAnUpgradeSessionTheRecordIsOneThatWasSaved) {
    // Twelve upgrades in under ten seconds of garage time: no income tick, so gold moves only
    // by the prices, and a kill between paying and levelling up would show as a gap.
    std::string script;
    for (int i = 0; i < 12; ++i)
        script += std::to_string(4.0 + 0.15 * i) + " click " + kUpgrades[i % 3] + "\n";
    script += "6 quit\n";
    const std::vector<std::string> args{
        "--headless",           "--seconds",  "7",    "--seed",  "5",        "--clock",
        e2e::ClockText(kClock), "--data-dir", "save", "--input", "input.txt"};
    e2e::Device counting;
    ASSERT_TRUE(counting.ok());
    Seed(counting.dir() / "save", kClock);
    std::ofstream(counting.dir() / "input.txt") << script;
    ASSERT_FALSE(RunGame(counting.dir(), args, 0));
    const long writes = std::atol(e2e::ReadFile(counting.dir() / "writes.txt").c_str());
    ASSERT_GT(writes, 12) << "the shim saw no store writes";
    const Json whole = Restart(counting, kClock + 60);
    ASSERT_TRUE(whole.is_object());
    ASSERT_GE(Paid(whole["record"]), 12) << "the upgrades did not happen";

    const long step = Soak() ? 1 : std::max(1L, writes / 12);
    int killed = 0;
    for (long k = 1; k <= writes; k += step) {
        SCOPED_TRACE("killed at write " + std::to_string(k) + " of " + std::to_string(writes));
        e2e::Device device;
        ASSERT_TRUE(device.ok());
        Seed(device.dir() / "save", kClock);
        std::ofstream(device.dir() / "input.txt") << script;
        killed += RunGame(device.dir(), args, k);
        const Json after = Restart(device, kClock + 60);
        ASSERT_TRUE(after.is_object());
        const Json& r = after["record"];
        EXPECT_EQ(e2e::Gold(after) + Paid(r), kSeededGold) << r.dump();
        EXPECT_EQ(r["curLvId"], 3);
        EXPECT_EQ(r["diamond"], 50);
    }
    EXPECT_GT(killed, 0);
}

TEST_F(KillGame, RandomKillsDuringABotsPlayLoseNothing) {
    std::mt19937 random(Soak() ? std::random_device{}() : 7);
    std::uniform_int_distribution<int> delay(300, 4000);
    e2e::Device device;
    ASSERT_TRUE(device.ok());
    Seed(device.dir() / "save", kClock);
    std::int64_t clock = kClock;
    const int kills = Soak() ? 100 : 3;
    for (int i = 0; i < kills; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i));
        clock += 30;
        RunGame(device.dir(),
                {"--headless", "--autoplay", "--seconds", "600", "--seed", std::to_string(i),
                 "--clock", e2e::ClockText(clock), "--data-dir", "save"},
                0, After(std::chrono::milliseconds(delay(random))));
        clock += 600;
        const Json after = Restart(device, clock);
        ASSERT_TRUE(after.is_object());
        EXPECT_GE(after["record"]["curLvId"].get<int>(), 3);
        EXPECT_GE(e2e::Gold(after), 0);
    }
}

TEST_F(KillGame, AKillWithTheOfflineOfferOpenOffersItAgain) {
    const int rounds = Soak() ? 20 : 2;
    for (int i = 0; i < rounds; ++i) {
        SCOPED_TRACE("round " + std::to_string(i));
        e2e::Device device;
        ASSERT_TRUE(device.ok());
        const fs::path save = device.dir() / "save";
        Seed(save, kClock - 2 * 3600);  // away for two hours
        // Killed once the offer is open and saved, a little later each round.
        const auto extra = std::chrono::milliseconds(200 * i);
        std::optional<std::chrono::steady_clock::time_point> seen;
        ASSERT_TRUE(RunGame(device.dir(),
                            {"--headless", "--seconds", "600", "--seed", "5", "--clock",
                             e2e::ClockText(kClock), "--data-dir", "save"},
                            0, [&] {
                                if (!seen &&
                                    !StoredText(save, record_keys::kUnclaimedOffline).empty())
                                    seen = std::chrono::steady_clock::now();
                                return seen && std::chrono::steady_clock::now() - *seen >= extra;
                            }));
        // The next start offers it again; taking it pays it once.
        const Json again =
            Restart(device, kClock + 60, {"4 click Canvas/OfflinePanel/root/claimBtn"});
        ASSERT_TRUE(again.is_object());
        EXPECT_GT(e2e::Gold(again), kSeededGold);
        EXPECT_FALSE(e2e::PanelOpen(again, "OfflinePanel"));
        const Json later = Restart(device, kClock + 90);  // too soon for a new offer
        ASSERT_TRUE(later.is_object());
        EXPECT_FALSE(e2e::PanelOpen(later, "OfflinePanel"));
        EXPECT_EQ(e2e::Gold(later), e2e::Gold(again));
    }
}

}  // namespace
}  // namespace lumen

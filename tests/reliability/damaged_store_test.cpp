// The save folder as a phone may leave it: emptied, cut short, overwritten, its log or index
// damaged, read-only, or on a disk that is full. For each: what starts, what the player sees,
// and that nothing is lost without a trace.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/record_store.h"
#include "e2e/session_support.h"
#include "platform/store/prefs.h"
#include "reliability/temp_folder.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;
using e2e::Json;

constexpr int kSeededLevel = 7;

// A save folder holding a played record (level 7), closed cleanly.
void Seed(const fs::path& save) {
    engine::Prefs prefs(save);
    UserData r;
    r.diamond = 77;
    r.gold = 12345;
    r.gas = 10;
    r.curLvId = kSeededLevel;
    r.guideStep = 3;
    r.ownCarList = {1};
    RecordStore store(prefs, "");
    store.Save(r);
    store.Save(r);
}

void Overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Garbage(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7919 + 13) % 251);
    return s;
}

// A start of the game on the device's save folder; unlike Device::Start, error lines are
// what some of these starts should print.
Json Start(e2e::Device& device, std::int64_t clock, e2e::RunResult& run) {
    const fs::path dumpFile = device.dir() / "dump.json";
    fs::remove(dumpFile);
    run = e2e::RunLumenroad({"--headless", "--seconds", "4.5", "--seed", "5", "--clock",
                             e2e::ClockText(clock), "--data-dir", "save", "--dump", "dump.json"},
                            device.dir());
    EXPECT_EQ(run.status, 0) << run.err;
    Json dump = Json::parse(e2e::ReadFile(dumpFile), nullptr, false);
    return dump.is_discarded() ? Json() : dump;
}

int DamagedCopies(const fs::path& save) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(save))
        n += entry.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0;
    return n;
}

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Runs a shell line; its stderr goes to `err`.
int Shell(const std::string& line, const fs::path& err) {
    const std::string command = "/bin/sh -c " + std::string("\"") + line + "\" 2>" + Quoted(err);
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

bool CanMountInANamespace() {
    return std::system("unshare -r -m true >/dev/null 2>&1") == 0;
}

TEST(DamagedStore, EachDamageStartsAGameAndKeepsWhatWasThere) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& save)> damage;
        bool recordKept;  // the seeded record loads; otherwise a new game starts
        bool keptAside;   // the damaged file is kept under a dated name
    };
    const fs::path db = engine::Prefs::kFileName;
    const Case cases[] = {
        {"0 bytes", [&](const fs::path& s) { fs::resize_file(s / db, 0); }, false, false},
        {"cut to 100 bytes", [&](const fs::path& s) { fs::resize_file(s / db, 100); }, false, true},
        {"cut to its first page", [&](const fs::path& s) { fs::resize_file(s / db, 4096); }, false,
         true},
        {"garbage", [&](const fs::path& s) { Overwrite(s / db, Garbage(12000)); }, false, true},
        {"the log damaged",
         [&](const fs::path& s) { Overwrite(s / (db.string() + "-wal"), Garbage(9000)); }, true,
         false},
        {"the index damaged",
         [&](const fs::path& s) { Overwrite(s / (db.string() + "-shm"), Garbage(32768)); }, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::Device device;
        ASSERT_TRUE(device.ok());
        const fs::path save = device.dir() / "save";
        Seed(save);
        c.damage(save);
        e2e::RunResult run;
        const Json dump = Start(device, 1709285400, run);
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["record"]["curLvId"] == kSeededLevel, c.recordKept) << dump["record"].dump();
        EXPECT_TRUE(e2e::PanelOpen(dump, "MainPanel"));
        EXPECT_FALSE(e2e::PanelOpen(dump, "SaveNotice"));  // the new store takes saves
        EXPECT_EQ(DamagedCopies(save), c.keptAside ? 1 : 0);
        if (c.keptAside) {
            EXPECT_NE(run.err.find("is damaged"), std::string::npos) << run.err;
        }
        // The next start finds the store this one wrote.
        const Json next = Start(device, 1709285500, run);
        EXPECT_EQ(run.err.find("error: "), std::string::npos) << run.err;
        ASSERT_TRUE(next.is_object());
        EXPECT_EQ(next["record"]["curLvId"], dump["record"]["curLvId"]);
        EXPECT_EQ(DamagedCopies(save), c.keptAside ? 1 : 0);
    }
}

// A read-only folder and a full disk need a mount; user namespaces give one without rights.
TEST(DamagedStore, AReadOnlyFolderAndAFullDiskShowTheNoticeAndLoseNothing) {
    if (!CanMountInANamespace()) GTEST_SKIP() << "no user namespaces here to mount in";
    ASSERT_FALSE(e2e::Binary().empty());
    testing::TempFolder work;
    const fs::path save = work.path() / "save";
    const fs::path mnt = work.path() / "mnt";
    fs::create_directories(mnt);
    Seed(save);
    const std::string game = "timeout 120 " + Quoted(e2e::Binary()) +
                             " --headless --seed 5 --clock 2024-03-01T09:30:00 --data-dir ";
    auto dump = [&](const char* name) {
        return Json::parse(e2e::ReadFile(work.path() / name), nullptr, false);
    };

    // Read-only: the record is read and shown, the notice says saving does not work.
    ASSERT_EQ(
        Shell("unshare -r -m sh -c \\\"mount --bind " + Quoted(save) + " " + Quoted(save) +
                  " && mount -o remount,bind,ro " + Quoted(save) + " && " + game + Quoted(save) +
                  " --seconds 4.5 --dump " + Quoted(work.path() / "ro.json") + "\\\"",
              work.path() / "ro.txt"),
        0)
        << e2e::ReadFile(work.path() / "ro.txt");
    const Json ro = dump("ro.json");
    ASSERT_TRUE(ro.is_object());
    EXPECT_EQ(ro["record"]["curLvId"], kSeededLevel);
    EXPECT_TRUE(e2e::PanelOpen(ro, "SaveNotice"));

    // Full from the start, then room again: the first start shows the notice and plays on the
    // record it read; the next start, with room, has lost nothing and shows no notice.
    const std::string full =
        "mount -t tmpfs -o size=1m none " + Quoted(mnt) + " && cp -a " + Quoted(save) + "/. " +
        Quoted(mnt) + " && (dd if=/dev/zero of=" + Quoted(mnt / "filler") +
        " bs=4k 2>/dev/null; true) && " + game + Quoted(mnt) + " --seconds 40 --dump " +
        Quoted(work.path() / "full.json") + " && rm " + Quoted(mnt / "filler") + " && " + game +
        Quoted(mnt) + " --seconds 4.5 --dump " + Quoted(work.path() / "after.json");
    ASSERT_EQ(Shell("unshare -r -m sh -c \\\"" + full + "\\\"", work.path() / "full.txt"), 0)
        << e2e::ReadFile(work.path() / "full.txt");
    const Json fullDump = dump("full.json");
    const Json after = dump("after.json");
    ASSERT_TRUE(fullDump.is_object());
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(fullDump["record"]["curLvId"], kSeededLevel);
    EXPECT_TRUE(e2e::PanelOpen(fullDump, "SaveNotice"));
    EXPECT_EQ(after["record"]["curLvId"], kSeededLevel);
    EXPECT_FALSE(e2e::PanelOpen(after, "SaveNotice"));
    EXPECT_GE(e2e::Gold(after), 12345);
}

}  // namespace
}  // namespace lumen

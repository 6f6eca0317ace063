// Kills the process at every database write of a run of saves, in turn, then reads the store
// back as the next start would: it must hold one of the saves whole, never a mix of two.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "data/record_store.h"
#include "platform/store/prefs.h"
#include "reliability/kill_vfs.h"
#include "reliability/temp_folder.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;
using testing::kill_vfs::Install;
using testing::kill_vfs::KillAt;

struct Saved {
    UserData record;
    BigInteger unclaimedOffline{0};
};

// An upgrade session: each save pays for one level; every third also opens or takes an
// offline offer, so the offer's entry changes in the same saves.
std::vector<Saved> UpgradeSaves() {
    std::vector<Saved> saves;
    Saved s;
    s.record.diamond = 40;
    s.record.gas = 5;
    s.record.gold = BigInteger::ParseOr("900000000000000000000", BigInteger(0));
    s.record.ownCarList = {1};
    saves.push_back(s);
    for (int i = 1; i <= 9; ++i) {
        s.record.gold -= BigInteger(1000 * i);
        s.record.rateLevel += 1;
        s.record.offlineTime = 1700000000 + i;
        s.unclaimedOffline = i % 3 == 1 ? BigInteger(5000 + i) : BigInteger(0);
        saves.push_back(s);
    }
    return saves;
}

void Play(const fs::path& folder, const std::vector<Saved>& saves) {
    engine::Prefs prefs(folder);
    RecordStore store(prefs, "");
    store.Load(0);
    for (std::size_t i = 1; i < saves.size(); ++i)
        store.Save(saves[i].record, saves[i].unclaimedOffline);
    prefs.Save(true);
}

TEST(KillDuringSaves, EveryWriteLeavesOneWholeSave) {
    Install();
    const std::vector<Saved> saves = UpgradeSaves();
    testing::TempFolder base;
    {
        engine::Prefs prefs(base.path());
        RecordStore(prefs, "").Save(saves[0].record, saves[0].unclaimedOffline);
    }

    long k = 1;
    for (bool killed = true; killed; ++k) {
        testing::TempFolder work;
        fs::copy(base.path(), work.path(), fs::copy_options::recursive);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KillAt(k);
            Play(work.path(), saves);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        killed = WIFSIGNALED(status);
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "write " << k;

        engine::Prefs prefs(work.path());
        RecordStore store(prefs, "");
        RecordStore::Loaded loaded = store.Load(0);
        ASSERT_EQ(loaded.source, RecordStore::Source::Enciphered) << "killed at write " << k;
        bool whole = false;
        for (const Saved& s : saves)
            whole = whole ||
                    (*loaded.record == s.record && loaded.unclaimedOffline == s.unclaimedOffline);
        EXPECT_TRUE(whole) << "killed at write " << k << ": gold " << loaded.record->gold.ToString()
                           << " with rate level " << loaded.record->rateLevel;
        if (!killed) {
            EXPECT_EQ(*loaded.record, saves.back().record);
        }
    }
    // Nine saves write more than once each; a kill point count this low means no kill ran.
    EXPECT_GT(k, 10);
}

}  // namespace
}  // namespace lumen

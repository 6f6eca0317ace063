// A disk that fills up while the game runs: saves stop, the player is told, and once the
// write-ahead log is folded back the saves go through again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/data_manager.h"
#include "garage/garage_world.h"
#include "platform/store/prefs.h"
#include "reliability/kill_vfs.h"
#include "reliability/temp_folder.h"
#include "rewards/save_notice.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;
using testing::kill_vfs::Install;
using testing::kill_vfs::LimitBytes;
using testing::kill_vfs::RefuseWrites;

// A record-sized text that changes at every save, so each one adds to the log.
std::string Record(int i) {
    std::string text(3000, static_cast<char>('a' + i % 26));
    text += std::to_string(i);
    return text;
}

long long StoreBytes(const fs::path& folder) {
    long long bytes = 0;
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"}) {
        std::error_code ec;
        const auto size = fs::file_size(folder / name, ec);
        if (!ec) bytes += static_cast<long long>(size);
    }
    return bytes;
}

class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override { Install(); }
    void TearDown() override {
        LimitBytes(0);
        RefuseWrites(false);
    }
    testing::TempFolder folder;
};

TEST_F(FullDisk, AFailedWriteIsRetriedOnceTheLogIsFolded) {
    engine::Prefs prefs(folder.path());
    // A store that has been in use: the main file has its size, the log is folded.
    int i = 0;
    while (i < 20) prefs.SetString("record", Record(++i));
    prefs.Save(true);
    prefs.SetString("record", Record(++i));
    LimitBytes(StoreBytes(folder.path()) + 128 * 1024);
    while (prefs.writing() && i < 5000) prefs.SetString("record", Record(++i));
    ASSERT_FALSE(prefs.writing()) << "the log never filled the disk";

    // The pause's save folds the log even though a write is pending, so the retry has room.
    prefs.Save(true);
    prefs.SetString("record", Record(++i));
    EXPECT_TRUE(prefs.writing());
    LimitBytes(0);
    engine::Prefs again(folder.path());
    EXPECT_TRUE(again.GetString("record") == Record(i));
}

TEST_F(FullDisk, AutosavesFoldTheLogSoTenMinutesOfSavesFitASmallDisk) {
    {
        engine::Prefs prefs(folder.path());
        test::GarageWorld w(&prefs);
        w.Load();
        w.harness.Step(35);  // the store in use, its log folded once
    }
    engine::Prefs prefs(folder.path());
    test::GarageWorld w(&prefs);
    w.Load();
    w.harness.Step(1);
    LimitBytes(StoreBytes(folder.path()) + 160 * 1024);
    // Saves about every five seconds (income, fuel, autosave) for ten minutes: more log than
    // the disk has room for, unless the autosaves fold it.
    for (int minute = 0; minute < 10; ++minute) {
        for (int second = 0; second < 60; second += 5) {
            w.record().diamond += 1;
            w.data->Save(false);
            for (int tick = 0; tick < 20; ++tick) w.engine().Tick(0.25);  // coarse frames
        }
        ASSERT_TRUE(prefs.writing()) << "minute " << minute;
    }
    EXPECT_FALSE(w.data->progressUnsaved());
}

TEST_F(FullDisk, ThePlayerIsToldWhileSavesFailAndTheNoticeGoesWhenTheyWork) {
    engine::Prefs prefs(folder.path());
    test::GarageWorld w(&prefs);
    w.Load();
    SaveNotice* notice = w.ui->topTips->GetComponent<SaveNotice>();
    ASSERT_NE(notice, nullptr);
    engine::SceneObject* banner = notice->banner.get();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->name, "SaveNotice");
    EXPECT_FALSE(banner->activeSelf());

    RefuseWrites(true);
    w.record().diamond += 1;
    w.data->Save(false);
    EXPECT_FALSE(w.data->progressUnsaved()) << "one failure is retried first";
    w.record().diamond += 1;
    w.data->Save(false);
    EXPECT_TRUE(w.data->progressUnsaved());
    w.harness.StepFrames(1);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(w.TextAt("Canvas/SaveNotice/Text")->text, w.data->GetLanByKey("lan.saveFailed"));
    w.harness.Step(5);  // the game goes on

    RefuseWrites(false);
    w.record().diamond += 7;
    w.data->Save(false);
    w.harness.StepFrames(1);
    EXPECT_FALSE(w.data->progressUnsaved());
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(w.Stored().diamond, w.record().diamond);
}

}  // namespace
}  // namespace lumen

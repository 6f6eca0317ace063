/*
 * Plays whole game starts in a DataWorld and checks what the DataManager keeps in memory, in the
 * preference store, on the splash and in analytics. Start alone shows the state before any frame
 * has run; Load or single ticks then carry the table loading through. Starting again in the same
 * world acts as a restart over the same saved entries. The tests cover the stored record, saving,
 * the loading sequence with its faults, and the row lookups.
 */
#include <gtest/gtest.h>

#include <regex>

#include "data/car_images.h"
#include "data/data_manager.h"
#include "data/record_store.h"
#include "data/table_checks.h"
#include "data_fixture.h"

namespace lumen {
namespace {

using test::DataWorld;
using test::kNoon;
using test::kToday;

// Reads the record back from the preference store rather than from memory, so a test can tell a
// saved change from one that was only made. If it does not decipher, the test fails but goes on
// with a default record.
UserData StoredRecord(DataWorld& w) {
    auto r = w.data->recordStore().Decipher(w.prefs.GetString(record_keys::kRecord));
    EXPECT_TRUE(r) << "the stored record must decipher";
    return r.value_or(UserData{});
}

std::vector<engine::ResourceEvent> Resources(DataWorld& w) {
    return w.analytics.Of<engine::ResourceEvent>();
}

TEST(DataManagerStart, FirstStartSavesMarkersThenTheStartingValues) {
    DataWorld w;
    // No frame has run yet, so the state before the tables are read can be checked.
    DataManager* data = w.Start();
    std::string uuid = w.prefs.GetString(record_keys::kUserUuid);
    EXPECT_TRUE(std::regex_match(uuid, std::regex("[0-9a-f]{32}"))) << uuid;
    EXPECT_EQ(data->user_uuid, uuid);

    // Saved before any table is read: the new-record markers.
    UserData first = StoredRecord(w);
    // -1 stands for "not paid yet"; the load replaces it with the starting values from the first
    // row of the base table.
    EXPECT_EQ(first.diamond, -1);
    EXPECT_EQ(first.gas, -1);
    EXPECT_EQ(first.ownCarList, std::vector<int>{1});
    EXPECT_EQ(first.offlineTime, static_cast<int>(kNoon));
    EXPECT_EQ(first.nomoreGoldDay, kToday);
    EXPECT_EQ(w.prefs.GetString(record_keys::kGold), "-1");
    EXPECT_FALSE(data->init);

    w.Load();
    ASSERT_TRUE(data->init);
    EXPECT_EQ(data->userData.gold, BigInteger(200));
    EXPECT_EQ(data->userData.diamond, 50);
    EXPECT_EQ(data->userData.gas, 5);
    // Memory was checked above; these lines check that the starting values were also saved.
    EXPECT_EQ(StoredRecord(w).diamond, 50);
    EXPECT_EQ(StoredRecord(w).gas, 5);
    EXPECT_EQ(w.prefs.GetString(record_keys::kGold), "200");
    // Diamonds and gas each send one event, while the starting gold of 200 sends none.
    EXPECT_EQ(Resources(w), (std::vector<engine::ResourceEvent>{
                                {engine::ResourceFlow::Source, "Diamond", 50, "Init", "Init"},
                                {engine::ResourceFlow::Source, "Gas", 5, "Init", "Init"}}));

    // A later start keeps the id and the record and pays nothing again.
    data->userData.diamond = 44;
    data->Save(false);
    data = w.StartAndLoad();
    EXPECT_EQ(data->user_uuid, uuid);
    EXPECT_EQ(data->userData.diamond, 44);
    EXPECT_EQ(data->userData.gold, BigInteger(200));
    // The analytics object outlives the restart, so the count still holds the two events of the
    // first start.
    EXPECT_EQ(Resources(w).size(), 2u);
}

TEST(DataManagerStart, NoStartingDiamondsSendsNoDiamondEvent) {
    DataWorld w;
    // Replaces the fixture table before the start. Starting gas is still 5, so exactly one event
    // remains.
    w.WriteTable("base",
                 "gasMax,gasTime,signReward,initGold,initDiamond\n5,600,\"1,2,3,4,5,6,7\",0,0\n");
    w.StartAndLoad();
    ASSERT_TRUE(w.data->init);
    EXPECT_EQ(w.data->userData.diamond, 0);
    EXPECT_EQ(Resources(w).size(), 1u);
    EXPECT_EQ(Resources(w)[0].currency, "Gas");
}

TEST(DataManagerStart, LaterStartsFixUpTheStoredRecord) {
    struct Case {
        const char* name;
        int curLvId, guideStep;
        std::vector<int> cars;
        int nomoreGoldDay, nomoreGoldUseCount;
        // expected
        int guideStepAfter;
        std::vector<int> carsAfter;
        int useCountAfter;
    };
    // Each row gives the stored values and then those expected after loading. In the first, level
    // 3 with guide step 0 moves on to step 3; in the last, a count of 4 stored yesterday drops to
    // 0.
    const Case cases[] = {
        {"past level 2 counts as a finished tutorial", 3, 0, {2}, kToday, 4, 3, {2}, 4},
        {"level 2 keeps the tutorial", 2, 1, {2}, kToday, 4, 1, {2}, 4},
        {"no car gets car 1", 1, 0, {}, kToday, 0, 0, {1}, 0},
        {"a new day resets the counter", 1, 0, {1}, kToday - 1, 4, 0, {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataWorld w;
        UserData r;
        // Values other than -1 make this an existing record, so no starting amounts are paid and
        // no events are sent.
        r.diamond = 3;
        r.gas = 5;
        r.curLvId = c.curLvId;
        r.guideStep = c.guideStep;
        r.ownCarList = c.cars;
        r.nomoreGoldDay = c.nomoreGoldDay;
        r.nomoreGoldUseCount = c.nomoreGoldUseCount;
        RecordStore(w.prefs, "Quokka61").Save(r);
        // Gold has its own entry, as text. This number has 19 digits, more than a double can hold
        // exactly, so a detour through floating point would change it.
        w.prefs.SetString(record_keys::kGold, "1234567890123456789");

        DataManager* data = w.StartAndLoad();
        EXPECT_EQ(data->userData.guideStep, c.guideStepAfter);
        EXPECT_EQ(data->userData.ownCarList, c.carsAfter);
        EXPECT_EQ(data->userData.nomoreGoldUseCount, c.useCountAfter);
        EXPECT_EQ(data->userData.nomoreGoldDay, kToday);
        EXPECT_EQ(data->userData.gold.ToString(), "1234567890123456789");
        EXPECT_TRUE(w.analytics.events.empty());
    }
}

TEST(DataManagerStart, OlderPlainEntryIsReadAndReplacedByTheFirstSave) {
    DataWorld w;
    // The older entry holds plain JSON. Fields it leaves out take whatever the record falls back
    // to.
    w.prefs.SetString(record_keys::kPlainRecord,
                      R"({"diamond":9,"gas":2,"curLvId":2,"ownCarList":[1,2]})");
    w.prefs.SetString(record_keys::kGold, "500");
    DataManager* data = w.Start();
    EXPECT_EQ(data->userData.curLvId, 2);
    EXPECT_EQ(data->userData.gold, BigInteger(500));
    EXPECT_TRUE(w.prefs.HasKey(record_keys::kPlainRecord));  // nothing saved yet
    w.Load();
    // Loading makes the first save, which writes the new entry and removes the old one.
    EXPECT_FALSE(w.prefs.HasKey(record_keys::kPlainRecord));
    EXPECT_EQ(StoredRecord(w).ownCarList, (std::vector<int>{1, 2}));
}

TEST(DataManagerStart, UnreadableRecordFallsBackToTheBackupAndNeverLosesTheText) {
    DataWorld w;
    DataManager* data = w.StartAndLoad();
    // Two saves with different levels leave 8 in the main entry and 7 in the backup, so the level
    // found later tells which of them was read.
    data->userData.curLvId = 7;
    data->Save(false);
    data->userData.curLvId = 8;
    data->Save(false);
    // Stopped first, so that no running DataManager can save over the damaged text.
    w.Stop();
    w.prefs.SetString(record_keys::kRecord, "damaged");

    engine::LogCapture log;
    data = w.StartAndLoad();
    EXPECT_EQ(data->userData.curLvId, 7);
    EXPECT_NE(w.prefs.GetString(record_keys::kQuarantine).find("damaged"), std::string::npos);

    // Both entries unreadable: a new record starts, with an error, and the texts are kept.
    w.Stop();
    w.prefs.SetString(record_keys::kRecord, "damaged again");
    w.prefs.SetString(record_keys::kRecordBackup, "backup damaged");
    data = w.StartAndLoad();
    // Level 1 and 50 diamonds are the values of a new record after its starting payment.
    EXPECT_EQ(data->userData.curLvId, 1);
    EXPECT_EQ(data->userData.diamond, 50);
    EXPECT_TRUE(log.Contains("No stored player record could be read"));
    // The kept text must hold both damaged entries, not just the last one found.
    std::string quarantine = w.prefs.GetString(record_keys::kQuarantine);
    EXPECT_NE(quarantine.find("damaged again"), std::string::npos);
    EXPECT_NE(quarantine.find("backup damaged"), std::string::npos);
}

TEST(DataManagerSave, OnlyAnUpdateOrAnEmptyStampMovesOfflineTime) {
    DataWorld w;
    DataManager* data = w.StartAndLoad();
    const int loaded = data->userData.offlineTime;
    w.engine->clock().Advance(100);
    data->Save(false);
    // A plain save leaves the stamp alone even though 100 seconds have passed.
    EXPECT_EQ(data->userData.offlineTime, loaded);
    data->Save(true);
    EXPECT_EQ(data->userData.offlineTime, loaded + 100);
    data->userData.offlineTime = 0;  // offline gold was paid
    w.engine->clock().Advance(5);
    data->Save(false);
    // A stamp of 0 is filled in by any save: 100 seconds from the first advance plus 5 from the
    // second make 105.
    EXPECT_EQ(data->userData.offlineTime, loaded + 105);
    EXPECT_EQ(StoredRecord(w).offlineTime, loaded + 105);
}

TEST(DataManagerSave, AutosavesEveryThirtyRealSecondsAndAtPauseAndQuit) {
    DataWorld w;
    DataManager* data = w.StartAndLoad();
    const int loaded = data->userData.offlineTime;
    engine::Time::SetTimeScale(0);  // real time still counts
    // 29 * 60 ticks of 1/60 second make 29 seconds, just short of the autosave.
    for (int i = 0; i < 29 * 60; ++i) w.Tick();
    EXPECT_EQ(StoredRecord(w).offlineTime, loaded);
    // 62 more ticks bring the total to about 30.03 seconds, just past the limit. The stamp then
    // moves and the timer starts again near zero.
    for (int i = 0; i < 62; ++i) w.Tick();
    EXPECT_GT(StoredRecord(w).offlineTime, loaded + 29);
    EXPECT_LT(data->curTime, 1.0f);

    // Pause and quit are given different values, 6 and 7, so each has to make its own save.
    data->userData.signCount = 6;  // changed, not saved
    w.engine->SetPaused(true);
    EXPECT_EQ(StoredRecord(w).signCount, 6);
    data->userData.signCount = 7;
    w.engine->Quit();
    EXPECT_EQ(StoredRecord(w).signCount, 7);
}

TEST(DataManagerLoad, FiveFramesWithTheSplashSteps) {
    DataWorld w;
    int raised = 0;
    // Start without Load, so the subscription below is in place before the first frame.
    DataManager* data = w.Start();
    auto sub = data->EventDataLoadFish.Subscribe([&] {
        ++raised;
        // Listeners may read the tables at once, so init must already be true when the event is
        // raised.
        EXPECT_TRUE(data->init);
    });
    using Step = test::RecordingSplash::Step;
    EXPECT_EQ(w.splash->shown, 1);
    int initFrame = -1;
    // One frame more than the load takes, so a surplus step would show up in the list.
    for (int i = 0; i < 6; ++i) {
        w.Tick();
        if (data->init && initFrame < 0) initFrame = engine::Time::frameCount();
    }
    std::vector<std::pair<int, float>> steps;
    for (const Step& s : w.splash->steps) steps.push_back({s.frame, s.progress});
    // Frame 0 reports five steps, frame 2 reports none, and the final 1.0 comes in frame 4.
    const std::vector<std::pair<int, float>> expected = {
        {0, 0.2f}, {0, 0.25f}, {0, 0.3f}, {0, 0.35f}, {0, 0.4f}, {1, 0.45f},
        {3, 0.5f}, {3, 0.6f},  {3, 0.7f}, {3, 0.8f},  {4, 1.0f}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(initFrame, 3);  // one frame before the data-loaded step
    EXPECT_EQ(raised, 1);

    // Only the first row of "base" counts.
    EXPECT_EQ(data->baseConfig.gasMax, 5);
    // The three keys include lan.onlyEn: an empty Chinese text is no fault for the loader.
    EXPECT_EQ(data->lanDic.size(), 3u);
    EXPECT_EQ(data->shops.size(), 5u);
}

TEST(DataManagerLoad, MalformedDataStopsOnTheSplashNamingTheCell) {
    struct Case {
        const char* table;
        const char* text;
        const char* message;  // what the splash must show
    };
    // Rows are counted from the header as row 1, so the bad npc in the second data line is
    // reported in row 3. In the last case two products are swapped, and row 3 is named because
    // products are checked by position. Each message is only looked for as a part of the full
    // text, so some entries give just its end.
    const Case cases[] = {
        {"level", "id,npc,npcPM,smalllevel\n1,3,2,\"11\"\n2,x,2,\"11\"\n",
         R"(table "level", row 3, column "npc", cell "x": not a whole number)"},
        {"levelup", "levelId,hangUp\n1,1e3\n",
         R"(table "levelup", row 2, column "hangUp", cell "1e3")"},
        {"level", "id,npc,npcPM,smalllevel\n1,0,2,\"11\"\n",
         R"(table "level", row 2, column "npc", cell "0")"},
        {"level", "id,npc,npcPM,smalllevel\n1,3,0,\"11\"\n", R"(column "npcPM", cell "0")"},
        {"level", "id,npc,npcPM\n1,3,2\n", R"(table "level", row 2, column "smalllevel", cell "")"},
        {"level", "id,npc,npcPM,smalllevel\n1,3,2,\"11,11,11,11,11,11\"\n",
         R"(column "smalllevel", cell "11,11,11,11,11,11": a level needs 1 to 5 road segments)"},
        {"level", "id,npc,npcPM,smalllevel\n1,3,2,\"11,99\"\n",
         R"(cell "11,99": segment 99 is not in the table "smalllevel")"},
        {"level", "id,npc\n", R"(table "level": the table has no rows)"},
        {"base", "gasMax,signReward\n5,\"1,2,3\"\n",
         R"(table "base", row 2, column "signReward", cell "1,2,3")"},
        {"base", "gasMax,signReward\n5,\"1,2,3,4,5,six,7\"\n",
         R"(column "signReward", cell "1,2,3,4,5,six,7")"},
        {"lan", "key,en,zh\na,A,A\nb,B,B\na,C,C\n",
         R"(table "lan", row 4, column "key", cell "a": the key occurs twice (first in row 2))"},
        {"lan", "key,en,zh\n,A,A\n", R"(table "lan", row 2, column "key")"},
        {"shop", "id,diamond\nlumenroad_first_pay,1\n",
         R"(table "shop": the shop needs its five product rows)"},
        {"shop",
         "id,diamond\nlumenroad_first_pay,1\nlumenroad_pay_item_2,1\nlumenroad_pay_item_1,1\n"
         "lumenroad_pay_item_3,1\nlumenroad_pay_item_4,1\n",
         R"(table "shop", row 3, column "id", cell "lumenroad_pay_item_2")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        DataWorld w;
        // One table is replaced and the rest stay valid, so the fault can only come from this one.
        w.WriteTable(c.table, c.text);
        engine::LogCapture log;
        DataManager* data = w.Start();
        int raised = 0;
        auto sub = data->EventDataLoadFish.Subscribe([&] { ++raised; });
        // Runs a fixed number of frames instead of Load, which would return at the error, to show
        // that nothing is finished or raised afterwards.
        for (int i = 0; i < 8; ++i) w.Tick();
        EXPECT_FALSE(data->init);
        EXPECT_EQ(raised, 0);
        EXPECT_NE(w.splash->error.find(c.message), std::string::npos) << w.splash->error;
        // The splash, the loadError field and the log must all carry the fault.
        EXPECT_EQ(w.splash->error, data->loadError);
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_LT(w.splashProgress(), 1.0f);
    }
}

TEST(DataManagerLoad, OverrideFolderFirstThenTheGameTables) {
    DataWorld w;
    std::string dir = (w.dir / w.app.version).string() + "/";
    EXPECT_EQ(w.StartAndLoad()->TableOverrideDir(), dir);
    TableFault fault;
    // Row 0 is the header, so [1][1] is the itemid of the first obstacle.
    EXPECT_EQ(DataManager::LoadLocal(dir, "obstacle", fault)[1][1], "fixture_bus");
    // Not in the folder: the game's own table.
    std::filesystem::remove(w.dir / w.app.version / "obstacle.csv");
    auto rows = DataManager::LoadLocal(dir, "obstacle", fault);
    // Asserted because the next line indexes row 1.
    ASSERT_GT(rows.size(), 1u);
    EXPECT_NE(rows[1][1], "fixture_bus");
    EXPECT_FALSE(fault);
    // Neither: a fault naming the table.
    EXPECT_TRUE(DataManager::LoadLocal(dir, "nosuchtable", fault).empty());
    ASSERT_TRUE(fault) << "a missing table must be a fault";
    // The same fault variable was still empty after the earlier reads, so this one comes from the
    // unknown table.
    EXPECT_EQ(fault->table, "nosuchtable");
}

TEST(DataManagerLookups, PastTheTableGivesTheLastRow) {
    DataWorld w;
    DataManager* d = w.StartAndLoad();
    EXPECT_EQ(d->GetLevelByID(2)->buff, 10);
    EXPECT_EQ(d->GetLevelByID(99)->id, 3);
    // An id below the first row is treated like one past the end.
    EXPECT_EQ(d->GetLevelByID(0)->id, 3);
    EXPECT_EQ(d->GetSmallLevelByID(12)->time, 35);
    // 13 falls between the ids 12 and 21. The answer is the last row, not the nearest one; here
    // that happens to be 21.
    EXPECT_EQ(d->GetSmallLevelByID(13)->id, 21);
    EXPECT_EQ(d->GetCarByID(2)->image, "car02");
    EXPECT_EQ(d->GetCarByID(40)->id, 3);
    EXPECT_EQ(d->GetSceneByID(5)->id, 2);
    EXPECT_EQ(d->GetObstacleByID(1)->itemid, "fixture_bus");
    EXPECT_EQ(d->GetObstacleByID(3)->itemid, "fixture_bike");
    EXPECT_EQ(d->GetLevelUpById(2)->hangUp, BigInteger(10));
    EXPECT_EQ(d->GetLevelUpById(3)->levelId, 3);  // lv == row count: found by the scan
    EXPECT_EQ(d->GetLevelUpById(50)->levelId, 3);
    EXPECT_EQ(d->GetCarShopPage(2)->addRate, 50);
    // Pages are the exception: an unknown id gives null rather than the last row, so callers must
    // check.
    EXPECT_EQ(d->GetCarShopPage(9), nullptr);

    // Car pictures by the row's image name: rear view "_0", front view plain.
    EXPECT_EQ(Helper::LoadCarUpImage(1).path, "Car/car01_0");
    // Car 40 is not in the table, so the last row, car03, supplies the picture.
    EXPECT_EQ(Helper::LoadCarDownImage(40).path, "Car/car03");

    // Rows out of level order are still found by their id.
    w.Stop();
    DataWorld shuffled;
    shuffled.WriteTable("levelup", "levelId,hangUp\n2,20\n1,10\n");
    DataManager* s = shuffled.StartAndLoad();
    // Level 1 sits in the second row here; taking rows by position would give 20 instead of 10.
    EXPECT_EQ(s->GetLevelUpById(1)->hangUp, BigInteger(10));
    EXPECT_EQ(s->GetLevelUpById(2)->hangUp, BigInteger(20));
}

}  // namespace
}  // namespace lumen

namespace lumen {
namespace {

TEST(DataManagerLoad, TheGamesOwnTablesLoad) {
    // With no files in the override folder, each table falls back to the game's own.
    test::DataWorld w(std::map<std::string, std::string>{});  // every table from the assets
    DataManager* d = w.StartAndLoad();
    // Compared first and as text, so a failing load prints its reason.
    EXPECT_EQ(d->loadError, "");
    EXPECT_TRUE(d->init);
    EXPECT_FALSE(d->levels.empty());
    EXPECT_EQ(d->shops.size(), 5u);
}

}  // namespace
}  // namespace lumen

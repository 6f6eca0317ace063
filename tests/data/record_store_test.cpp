/*
 * Checks how a player's record is turned into text, enciphered, stored and recovered. Save writes
 * the enciphered JSON and, in an entry of its own, the gold; the previous pair moves to the backup
 * entries. Load tries the record, then the backup, then the texts set aside in quarantine, and its
 * source tells which one served. The prefs are the only state that lasts, so a new RecordStore on
 * the same prefs stands for a restart, and one with another key for a changed setting.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/record_store.h"
#include "data/user_data.h"
#include "platform/core/log.h"
#include "platform/crypto/base64.h"
#include "platform/store/prefs.h"

namespace lumen {
namespace {

// Made with the openssl command line, independent of our DES:
//   printf '%s' "$JSON" | openssl enc -des-cbc -provider legacy -provider default
//       -K $(printf Quokka61 | xxd -p) -iv $(printf Quokka61 | xxd -p) | base64 -w0
constexpr const char* kRecordJson =
    R"({"rateLevel":2,"hangUpLevel":3,"capacityLevel":4,"diamond":55,"gold":{},"gas":7,)"
    R"("curSelectCar":2,"speedX2EndTime":1614600600,"curLvId":12,"offlineTime":1614600000,)"
    R"("nomoreGoldUseCount":0,"nomoreGoldDay":18687,"gasEndTime":0,"gasAddTime":12.5,)"
    R"("signDay":18686,"signCount":4,"hasBuyFirst":true,"guideStep":3,"giftDay":0,)"
    R"("giftCount":2,"showVideoAd":9,"totalUseDiamond":40,"ownCarList":[1,3,2]})";
constexpr const char* kRecordOpenssl =
    "7lnWA0cNuoukBUTYqjtu8GRunFFnxgrLZzSpOjyg1l2dLta1i1PKPME5tiuoZrOxQ2WnknDyKDcSxLOZPFcyTWAuL8B"
    "4JNIDl3tq3hq2hppVrXlmzt7a7LJMJn2V77fG2u24iaEvsAWTGPdSyXXnxiPcHuz86ftT/SjKtM6XJGvpVeG/G8PM4De"
    "M/Df50E+sG2HdAqv9kiuV6OQWtyFveOeOPaF5YzmKuc7x298LZMe8zFYwV7WdrM+7eaaAvPbs7reIU1Os+aN+j0bPbZ1"
    "e0MnpwhN9P5DJQ779N0gE/67kwHj9pYhbYMUfxh3ardEZcB/ozsBippeTp16LwgtpbLNQc1IAyZjor2XVswefDZjmq2B"
    "5Zc0PTN/c/VLAQmBjwDe4vvw2M1XzTOzk4zSBQfr6VrSG3uMQAJ2JgUVQwaDt2wKgi+tMVcK7sYkk+UI3Mf5+nszV//5"
    "OSjjxb+/4bVvrgEUP+YNqFAsMLHd03y8did0Glymx87cZ62PWGuIHiENzD/XWUxg=";

// Matches kRecordJson member by member. nomoreGoldUseCount, gasEndTime and giftDay are not set and
// rely on their defaults being 0, so a changed default breaks the comparison with the fixed text.
UserData SampleRecord() {
    UserData r;
    r.rateLevel = 2;
    r.hangUpLevel = 3;
    r.capacityLevel = 4;
    r.diamond = 55;
    r.gold = BigInteger::Parse("98765432109876543210").value();
    r.gas = 7;
    r.curSelectCar = 2;
    r.speedX2EndTime = 1614600600;
    r.curLvId = 12;
    r.offlineTime = 1614600000;
    r.nomoreGoldDay = 18687;
    // 12.5 is exact in binary, so it prints the same as a float or a double.
    r.gasAddTime = 12.5f;
    r.signDay = 18686;
    r.signCount = 4;
    r.hasBuyFirst = true;
    r.guideStep = 3;
    r.giftCount = 2;
    r.showVideoAd = 9;
    r.totalUseDiamond = 40;
    r.ownCarList = {1, 3, 2};
    return r;
}

TEST(UserData, JsonTextIsCompactInDeclarationOrderWithoutTheGoldAmount) {
    EXPECT_EQ(SampleRecord().ToJson(), kRecordJson);
    // A float that is no short binary fraction is written as the short decimal it holds.
    UserData r;
    // 0.1f widened to double would print as 0.10000000149..., which the search below would not
    // find.
    r.gasAddTime = 0.1f;
    EXPECT_NE(r.ToJson().find(R"("gasAddTime":0.1,)"), std::string::npos) << r.ToJson();
}

TEST(UserData, ReadsBackEverythingButGold) {
    auto back = UserData::FromJson(kRecordJson);
    ASSERT_TRUE(back);
    UserData expected = SampleRecord();
    expected.gold = -1;  // gold lives in its own entry
    EXPECT_EQ(*back, expected);
}

// A member that is present must have the right kind and fit its type, while absent ones take their
// defaults as long as at least one known member other than gold is there. 4294967296 is 2 to the
// power 32, which would turn into 0 if it were cut down to 32 bits.
TEST(UserData, ReadingIsStrictAboutKindsButLenientAboutMembers) {
    struct Case {
        const char* json;
        bool readable;
    };
    const Case cases[] = {
        {R"({})", false},                              // no member: not a record
        {R"({"gold":12345,"x":1})", false},            // nor gold and unknowns alone
        {R"({"curLvId":3,"extra":"ignored"})", true},  // unknown members are ignored
        {R"({"curLvId":3.0})", true},                  // a whole number with a point
        {R"({"curLvId":3,"gold":12345})", true},       // gold is ignored whatever it holds
        {R"({"curLvId":"3"})", false},                 // a text where a number belongs
        {R"({"curLvId":3.5})", false},
        {R"({"curLvId":4294967296})", false},  // past the int range
        {R"({"hasBuyFirst":1})", false},
        {R"({"ownCarList":[1,"2"]})", false},
        {R"({"ownCarList":5})", false},
        {R"([1,2])", false},
        {R"({"curLvId":3)", false},  // cut short
        {"", false},
        {"\xff\xfe", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(UserData::FromJson(c.json).has_value(), c.readable);
    }
    EXPECT_EQ(UserData::FromJson(R"({"curLvId":3.0})")->curLvId, 3);
    // giftCount is absent from the text, so its default of 5 shows that missing members are filled
    // in rather than zeroed.
    EXPECT_EQ(UserData::FromJson(R"({"curLvId":3})")->giftCount, 5);
    // The enciphered entries are written whole, so a member short is damage.
    EXPECT_FALSE(UserData::FromJson(R"({"curLvId":3})", UserData::Members::All));
    EXPECT_TRUE(UserData::FromJson(SampleRecord().ToJson(), UserData::Members::All));
}

// The initialisation vector is fixed, so the same text and key give the same output, and a
// constant can be compared at all. Changing mode, padding, vector or base64 form would make
// records already stored unreadable, and this test would show it.
TEST(record_cipher, MatchesAnIndependentDesImplementation) {
    EXPECT_EQ(record_cipher::Encrypt(kRecordJson, "Quokka61"), kRecordOpenssl);
    EXPECT_EQ(record_cipher::Decrypt(kRecordOpenssl, "Quokka61"), kRecordJson);
    // The last characters must differ in more than their lowest bit, because DES ignores that bit
    // in each key byte. "Quokka60" would act as the same key as "Quokka61" here and the padding
    // would come out right.
    EXPECT_FALSE(record_cipher::Decrypt(kRecordOpenssl, "Quokka62"));  // wrong key: bad padding
    EXPECT_FALSE(record_cipher::Decrypt("not base64!", "Quokka61"));
    // DES takes a key of exactly 8 bytes, so a key of 5 gives no result instead of being padded.
    EXPECT_FALSE(record_cipher::Encrypt("x", "short"));
}

// Holds the prefs outside the stores, so that tests can create several stores in turn over the
// same entries and see what one leaves for the next.
class RecordStoreTest : public ::testing::Test {
  protected:
    engine::Prefs prefs;
    engine::LogCapture log;

    // Builds an entry as the store would write it, without Save, so a case can place it in any
    // entry without touching the backup.
    std::string Enciphered(const UserData& r) {
        return record_cipher::Encrypt(r.ToJson(), "Quokka61").value();
    }
};

TEST_F(RecordStoreTest, SavesGoldBesideTheEncipheredRecordAndDropsThePlainEntry) {
    // A leftover of the plain format. Save must remove it once the enciphered record is written.
    prefs.SetString(record_keys::kPlainRecord, R"({"curLvId":4})");
    RecordStore store(prefs, "Quokka61");
    UserData r = SampleRecord();
    store.Save(r);
    EXPECT_EQ(prefs.GetString(record_keys::kRecord), kRecordOpenssl);
    EXPECT_EQ(prefs.GetString(record_keys::kGold), "98765432109876543210");
    EXPECT_FALSE(prefs.HasKey(record_keys::kPlainRecord));

    // Negative gold is stored as it is, neither clamped nor refused.
    r.gold = -42;
    store.Save(r);
    EXPECT_EQ(prefs.GetString(record_keys::kGold), "-42");
}

// Each case lays out the entries by hand and checks which of them Load uses. Gold follows its
// record: when the record is damaged, the backup's gold of 900 is taken with it and the readable 1
// is ignored. When only the gold is damaged or empty, the backup's gold is used with the current
// record, and with no gold entry at all the result is -1.
TEST_F(RecordStoreTest, LoadsEachKindOfStoredRecord) {
    UserData saved = SampleRecord();
    struct Case {
        const char* name;
        std::map<std::string_view, std::string> entries;
        RecordStore::Source source;
        int curLvId;       // of the loaded record; 0 for none
        const char* gold;  // of the loaded record
    };
    // A different level makes it visible whether the backup or the current record was loaded.
    UserData older = saved;
    older.curLvId = 9;
    const Case cases[] = {
        {"nothing stored", {}, RecordStore::Source::New, 0, ""},
        {"enciphered",
         {{record_keys::kRecord, Enciphered(saved)}, {record_keys::kGold, "77"}},
         RecordStore::Source::Enciphered,
         12,
         "77"},
        {"missing gold",
         {{record_keys::kRecord, Enciphered(saved)}},
         RecordStore::Source::Enciphered,
         12,
         "-1"},
        {"older plain entry",
         {{record_keys::kPlainRecord, R"({"curLvId":5})"}, {record_keys::kGold, "3"}},
         RecordStore::Source::Plain,
         5,
         "3"},
        {"enciphered wins over plain",
         {{record_keys::kRecord, Enciphered(saved)},
          {record_keys::kPlainRecord, R"({"curLvId":5})"}},
         RecordStore::Source::Enciphered,
         12,
         "-1"},
        {"damaged record, good backup",
         {{record_keys::kRecord, "AAAAAAAAAAA="},
          {record_keys::kGold, "1"},
          {record_keys::kRecordBackup, Enciphered(older)},
          {record_keys::kGoldBackup, "900"}},
         RecordStore::Source::Backup,
         9,
         "900"},
        {"damaged gold takes the backup's",
         {{record_keys::kRecord, Enciphered(saved)},
          {record_keys::kGold, "12x"},
          {record_keys::kGoldBackup, "900"}},
         RecordStore::Source::Enciphered,
         12,
         "900"},
        {"damaged plain, good backup",
         {{record_keys::kPlainRecord, "{broken"}, {record_keys::kRecordBackup, Enciphered(older)}},
         RecordStore::Source::Backup,
         9,
         "-1"},
        {"nothing readable",
         {{record_keys::kRecord, "garbage"}, {record_keys::kRecordBackup, "also garbage"}},
         RecordStore::Source::Recovered,
         0,
         ""},
        {"an enciphered {} is no record: the backup loads",
         {{record_keys::kRecord, record_cipher::Encrypt("{}", "Quokka61").value()},
          {record_keys::kGold, "5"},
          {record_keys::kRecordBackup, Enciphered(older)},
          {record_keys::kGoldBackup, "900"}},
         RecordStore::Source::Backup,
         9,
         "900"},
        {"an empty gold entry takes the backup's",
         {{record_keys::kRecord, Enciphered(saved)},
          {record_keys::kGold, ""},
          {record_keys::kGoldBackup, "900"}},
         RecordStore::Source::Enciphered,
         12,
         "900"},
        {"a quarantined record this key reads comes back with its gold",
         {{record_keys::kRecord, record_cipher::Encrypt(saved.ToJson(), "Other_K1").value()},
          {record_keys::kQuarantine, nlohmann::json::array({{{"entry", record_keys::kRecordBackup},
                                                             {"text", Enciphered(older)},
                                                             {"time", 50},
                                                             {"gold", "111"}},
                                                            {{"entry", record_keys::kRecord},
                                                             {"text", Enciphered(saved)},
                                                             {"time", 50},
                                                             {"gold", "222"}}})
                                         .dump()}},
         RecordStore::Source::Restored,
         12,
         "222"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries of the case before, and anything its Load wrote, must not be found by this one.
        prefs.DeleteAll();
        for (const auto& [key, value] : c.entries) prefs.SetString(key, value);
        RecordStore store(prefs, "Quokka61");
        RecordStore::Loaded loaded = store.Load(1614600000);
        EXPECT_EQ(loaded.source, c.source);
        // An assertion, since the checks below would otherwise compare against a record that is
        // not there. New and Recovered carry no record, and the caller has to start one.
        ASSERT_EQ(loaded.record.has_value(), c.curLvId != 0);
        if (loaded.record) {
            EXPECT_EQ(loaded.record->curLvId, c.curLvId);
            EXPECT_EQ(loaded.record->gold.ToString(), c.gold);
        }
    }
}

// An operator changes the record key and changes it back: the game played under the first
// key comes back whole, and the one played under the other key is kept, not overwritten.
TEST_F(RecordStoreTest, AKeyChangedAndChangedBackLosesNeitherGame) {
    UserData first = SampleRecord();
    first.gold = 5000;
    {
        RecordStore store(prefs, "Quokka61");
        store.Save(first);
        // The second save pushes the first into the backup, so both entries are under the first
        // key and neither can be read with the other one.
        store.Save(first);  // a backup too
    }
    UserData other;
    {
        RecordStore store(prefs, "Zebra_42");
        // Neither entry opens with this key. Load must set the texts aside now, because the saves
        // below replace both.
        auto loaded = store.Load(100);
        EXPECT_EQ(loaded.source, RecordStore::Source::Recovered);
        other.curLvId = 2;
        other.gold = 7;
        other.ownCarList = {1};
        store.Save(other);
        // Saved twice so that record and backup both belong to the second game. From here on the
        // first game exists only in quarantine.
        store.Save(other);
    }
    RecordStore back(prefs, "Quokka61");
    // The same thing in reverse: this Load finds two entries under the other key and must keep
    // them before the Save below writes over the record.
    auto loaded = back.Load(200);
    ASSERT_EQ(loaded.source, RecordStore::Source::Restored);
    // The comparison includes the gold of 5000, so the gold has to be set aside together with its
    // record.
    EXPECT_EQ(*loaded.record, first);
    back.Save(*loaded.record);

    RecordStore again(prefs, "Zebra_42");
    auto second = again.Load(300);
    // Restored shows that the second game comes out of quarantine and not from an entry that was
    // left in place.
    ASSERT_EQ(second.source, RecordStore::Source::Restored);
    EXPECT_EQ(*second.record, other);
}

TEST_F(RecordStoreTest, NothingIsOverwrittenWithoutACopy) {
    // Two saves: the backup holds the first, the record entry the second.
    RecordStore store(prefs, "Quokka61");
    UserData first = SampleRecord();
    first.gold = 100;
    store.Save(first);
    UserData second = first;
    second.curLvId = 13;
    second.gold = 250;
    store.Save(second);
    // The backup is one save behind: level 12 with gold 100, while the record entry holds 13 with
    // 250. Record and gold move together, so the pair always belongs to one save.
    EXPECT_EQ(store.Decipher(prefs.GetString(record_keys::kRecordBackup))->curLvId, 12);
    EXPECT_EQ(prefs.GetString(record_keys::kGoldBackup), "100");

    // The record entry gets damaged (a torn write, a bad flash block): the next start loads
    // the backup, and the damaged text is kept in quarantine rather than thrown away.
    prefs.SetString(record_keys::kRecord, "7lnWA0cNuouk");
    RecordStore next(prefs, "Quokka61");
    auto loaded = next.Load(1614600123);
    ASSERT_EQ(loaded.source, RecordStore::Source::Backup);
    // The player falls back by one save, from 13 to 12, and gets the gold of that save rather than
    // the 250 still in the gold entry.
    EXPECT_EQ(loaded.record->curLvId, 12);
    EXPECT_EQ(loaded.record->gold, BigInteger(100));
    EXPECT_TRUE(log.Contains("backup"));

    // The quarantine is a JSON array whose items name the entry the text came from, the text
    // unchanged, and the time that was passed to Load.
    auto quarantine = nlohmann::json::parse(prefs.GetString(record_keys::kQuarantine));
    ASSERT_EQ(quarantine.size(), 1u);
    EXPECT_EQ(quarantine[0]["entry"], record_keys::kRecord);
    EXPECT_EQ(quarantine[0]["text"], "7lnWA0cNuouk");
    EXPECT_EQ(quarantine[0]["time"], 1614600123);

    // Saving the recovered record keeps the good backup, not the damaged text.
    next.Save(*loaded.record);
    EXPECT_EQ(next.Decipher(prefs.GetString(record_keys::kRecordBackup))->curLvId, 12);
}

TEST_F(RecordStoreTest, BothUnreadableQuarantinesBothAndLogsAnError) {
    prefs.SetString(record_keys::kRecord, "first damaged text");
    prefs.SetString(record_keys::kRecordBackup, "second damaged text");
    // Not JSON. Load must keep it as an item instead of starting a new list over it.
    prefs.SetString(record_keys::kQuarantine, "left from before");
    RecordStore store(prefs, "Quokka61");
    EXPECT_EQ(store.Load(5).source, RecordStore::Source::Recovered);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);

    auto quarantine = nlohmann::json::parse(prefs.GetString(record_keys::kQuarantine));
    // New items go to the end, the record before the backup, after what was already there.
    ASSERT_EQ(quarantine.size(), 3u);
    EXPECT_EQ(quarantine[0]["text"], "left from before");
    EXPECT_EQ(quarantine[1]["text"], "first damaged text");
    EXPECT_EQ(quarantine[2]["text"], "second damaged text");
}

TEST_F(RecordStoreTest, TheKeyComesFromItsSetting) {
    RecordStore other(prefs, "Tidewell");
    other.Save(SampleRecord());
    EXPECT_TRUE(record_cipher::Decrypt(prefs.GetString(record_keys::kRecord), "Tidewell"));
    // Shows that the setting was really used, and not replaced by the default without notice.
    EXPECT_FALSE(record_cipher::Decrypt(prefs.GetString(record_keys::kRecord), "Quokka61"));

    // No setting means the default key; a key that is not 8 bytes is an error and the
    // default is used, the value staying out of the log.
    EXPECT_EQ(RecordStore(prefs, "").keyText(), "Quokka61");
    EXPECT_EQ(RecordStore(prefs, "secret-too-long").keyText(), "Quokka61");
    // Exactly one error: the key of the wrong length is reported, the empty setting is not.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(log.Contains("secret-too-long"));
}

}  // namespace
}  // namespace lumen

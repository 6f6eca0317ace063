/*
 * Checks a typed key/value store against a real SQLite file in a temporary folder: what it answers
 * from memory, what a second instance finds on disk, and how it copes when the disk fails it.
 * Durability is tested by opening another Prefs on the same folder, since the instance that did
 * the writing answers from memory even when a write failed. The failure cases use a damaged file,
 * an impossible folder, a read-only folder and a locked database, and expect a usable store with
 * persistent(), writing() or the log telling what went wrong.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the template needs a writable buffer
        // and the folder's real name is known only after the call.
        std::string tmpl = (fs::temp_directory_path() / "lumen-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST(Prefs, KeepsEachTypeByKeyInMemory) {
    Prefs prefs;
    EXPECT_FALSE(prefs.persistent());
    EXPECT_FALSE(prefs.HasKey("gold"));
    EXPECT_EQ(prefs.GetString("gold", "-1"), "-1");
    EXPECT_EQ(prefs.GetInt("sound", 7), 7);

    prefs.SetString("gold", "123456789012345678901234567890");
    prefs.SetInt("HapticFeedbackDisabled", 0);
    prefs.SetFloat("volume", 0.25f);
    EXPECT_EQ(prefs.GetString("gold"), "123456789012345678901234567890");
    EXPECT_EQ(prefs.GetInt("HapticFeedbackDisabled", 1), 0);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);

    // A getter of another type answers its fallback.
    EXPECT_EQ(prefs.GetInt("gold", -5), -5);
    EXPECT_EQ(prefs.GetString("volume", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("HapticFeedbackDisabled", 2.0f), 2.0f);

    prefs.SetInt("gold", 3);  // a new set replaces the type too
    EXPECT_EQ(prefs.GetInt("gold"), 3);
    EXPECT_EQ(prefs.GetString("gold", "x"), "x");

    prefs.DeleteKey("gold");
    EXPECT_FALSE(prefs.HasKey("gold"));
    EXPECT_TRUE(prefs.HasKey("volume"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_FALSE(prefs.HasKey("HapticFeedbackDisabled"));
}

TEST_F(PrefsFolder, SurvivesReopeningWithAwkwardKeysAndValues) {
    const std::string injection = "x'); DROP TABLE prefs; --";
    // The explicit length 4 keeps a, NUL, b and 0xFF; built from the bare literal, the string
    // would stop at the NUL. 0xFF never occurs in valid UTF-8, so values must be stored as counted
    // bytes.
    const std::string binary("a\0b\xff", 4);
    const std::string big(2048, 'q');
    {
        Prefs prefs(dir);
        ASSERT_TRUE(prefs.persistent());
        prefs.SetString(injection, injection);
        prefs.SetString("", "empty key");
        prefs.SetString("路", binary);
        prefs.SetString("big", big);
        prefs.SetInt("min", INT32_MIN);
        prefs.SetFloat("third", 1.0f / 3.0f);
        prefs.SetString("gone", "soon");
        prefs.DeleteKey("gone");
        prefs.SetString("replaced", "old");
        prefs.SetInt("replaced", 9);
    }
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite"));
    Prefs again(dir);
    EXPECT_EQ(again.GetString(injection), injection);
    EXPECT_EQ(again.GetString(""), "empty key");
    EXPECT_EQ(again.GetString("路"), binary);
    EXPECT_EQ(again.GetString("big"), big);
    EXPECT_EQ(again.GetInt("min"), INT32_MIN);
    // Exact equality is meant: one third has no finite decimal form, so a trip through rounded
    // text could show here.
    EXPECT_EQ(again.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("replaced"), 9);

    again.DeleteAll();
    // The store above is still open, so its deletion must have reached the file without waiting
    // for the destructor.
    EXPECT_FALSE(Prefs(dir).HasKey("big"));
}

TEST_F(PrefsFolder, AProcessKilledRightAfterASetLosesNothing) {
    const std::string record(1500, 'r');
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The store is opened after the fork because an SQLite connection must not be carried into
        // a child process.
        Prefs prefs(dir);
        prefs.SetString("USER_UUID_KEY", "0123456789abcdef0123456789abcdef");
        prefs.SetString("record", record);
        prefs.SetInt("level", 12);
        kill(getpid(), SIGKILL);  // no destructor, no checkpoint, no exit handlers
        // Reached only if the signal did not end the child; it keeps the child from running on
        // into the parent's tests, and the WIFSIGNALED check then fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Prefs prefs(dir);
    EXPECT_EQ(prefs.GetString("USER_UUID_KEY"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(prefs.GetString("record"), record);
    EXPECT_EQ(prefs.GetInt("level"), 12);
}

TEST_F(PrefsFolder, ADamagedDatabaseIsKeptAsideAndAGoodStoreStarts) {
    const std::string text = "this is not a database, and must not be lost";
    { std::ofstream(dir / "prefs.sqlite") << text; }
    {
        LogCapture log;
        Prefs prefs(dir);
        EXPECT_TRUE(prefs.persistent());
        EXPECT_TRUE(prefs.writing());
        EXPECT_TRUE(log.Contains("damaged"));
        prefs.SetString("k", "v");
    }
    EXPECT_EQ(Prefs(dir).GetString("k"), "v");
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite.damaged-", 0) != 0) continue;
        ++aside;
        std::ifstream in(entry.path());
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, text);
    }
    EXPECT_EQ(aside, 1);
}

TEST_F(PrefsFolder, AFolderThatCannotBeMadeKeepsWorkingInMemory) {
    // A regular file as parent makes creating the subfolder fail even for root, which permission
    // bits would not.
    std::ofstream(dir / "plain-file") << "x";
    LogCapture log;
    Prefs prefs(dir / "plain-file" / "sub");
    EXPECT_FALSE(prefs.persistent());
    EXPECT_FALSE(prefs.writing());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("in memory"));
    prefs.SetString("k", "v");
    prefs.Save();
    EXPECT_EQ(prefs.GetString("k"), "v");
}

TEST_F(PrefsFolder, AReadOnlyFolderIsStillReadAndSaysItIsNotWriting) {
    { Prefs(dir).SetString("record", "progress"); }
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(dir.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights over every file";
    {
        Prefs prefs(dir);
        EXPECT_EQ(prefs.GetString("record"), "progress");
        EXPECT_FALSE(prefs.writing());
    }
    // Without write permission back on the folder, TearDown could not remove the files in it.
    fs::permissions(dir, fs::perms::owner_all);
}

TEST_F(PrefsFolder, AWriteBlockedByAnotherWriterIsRetriedLater) {
    Prefs prefs(dir);
    prefs.SetString("before", "1");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for its first statement and block
    // nothing yet.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        prefs.SetString("blocked", "2");
        prefs.DeleteKey("before");
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the second failure is not logged again";
        EXPECT_EQ(prefs.GetString("blocked"), "2");
        EXPECT_FALSE(prefs.HasKey("before"));
    }
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // Both pending changes, the set and the delete, have to go out now. The first store stays
    // open, so what the reopened one finds does not depend on a destructor.
    prefs.Save();
    Prefs reopened(dir);
    EXPECT_EQ(reopened.GetString("blocked"), "2");
    EXPECT_FALSE(reopened.HasKey("before"));
}

}  // namespace
}  // namespace engine

/*
 * Checks how settings are built from layers: built-in defaults, then the assets file, then a file
 * of the same name in the data folder, then environment variables, each overriding the ones below
 * key by key. The tests write small JSON files to a temporary folder, pass Settings::Load a map in
 * place of the real environment, and read the merged result through typed getters. LogCapture has
 * to be alive before Load runs, because the reports matter as much as the values: bad input should
 * cost no more than its own layer or entry and be logged by place or name.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/log.h"
#include "platform/store/settings.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SettingsFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lumen-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        fs::create_directories(dir / "assets");
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The unnamed stream closes at the end of the statement, so the text is written out before
    // Load opens the file.
    void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // Load takes the assets layer as a file path but the data layer as a folder, in which it looks
    // for kFileName itself; hence the two helpers differ.
    fs::path Assets() const { return dir / "assets" / Settings::kFileName; }
    fs::path Data() const { return dir / "data"; }

    // The lambda holds its own copy of the map, so it may outlive the argument. An absent variable
    // gives nullopt, which is distinct from one set to an empty string.
    Settings::Environment Env(std::map<std::string, std::string> vars) {
        return [vars](const std::string& name) -> std::optional<std::string> {
            auto it = vars.find(name);
            if (it == vars.end()) return std::nullopt;
            return it->second;
        };
    }

    fs::path dir;
};

TEST_F(SettingsFiles, LaterLayersWinKeyByKey) {
    Write(Assets(), R"({"serverUrl": "https://assets.example", "recordKey": "Quokka61",
                        "adLoadDelay": 3, "storePrices": {"lumenroad_pay_item_1": "$1.49"}})");
    Write(
        Data() / Settings::kFileName,
        R"({"serverUrl": "https://data.example", "storePrices": {"lumenroad_pay_item_2": "€5"}})");
    LogCapture log;
    const Settings s = Settings::Load(Assets(), Data(),
                                      Env({{"LUMENROAD_SERVER_URL", "https://env.example"},
                                           {"LUMENROAD_AD_NO_FILL", "true"},
                                           {"LUMENROAD_STORE_PRICES_LUMENROAD_PAY_ITEM_3", "£9"}}));

    EXPECT_EQ(s.String(setting::kServerUrl), "https://env.example");  // env over both files
    EXPECT_EQ(s.String(setting::kRecordKey), "Quokka61");             // assets over defaults
    EXPECT_EQ(s.Int(setting::kAdLoadDelay), 3);
    EXPECT_EQ(s.Int(setting::kAdVideoSeconds), 4);  // built-in default
    EXPECT_TRUE(s.Bool(setting::kAdNoFill));
    // Nested objects merge per key instead of replacing each other.
    EXPECT_EQ(s.StorePrice("lumenroad_pay_item_1"), "$1.49");
    EXPECT_EQ(s.StorePrice("lumenroad_pay_item_2"), "€5");
    EXPECT_EQ(s.StorePrice("lumenroad_pay_item_3"), "£9");
    EXPECT_EQ(s.StorePrice("lumenroad_pay_item_4"), "$19.99");
    EXPECT_EQ(s.StorePrice("no_such_pack"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SettingsFiles, KeysComeOnlyFromFilesOrEnvironment) {
    EXPECT_EQ(Settings().String(setting::kRecordKey, "unset"), "");
    EXPECT_EQ(Settings().String(setting::kAdAppKeyAndroid, "unset"), "");

    LogCapture log;
    // The empty data path leaves that layer out and no assets file was written, so the key can
    // come from the environment alone.
    const Settings s = Settings::Load(Assets(), {}, Env({{"LUMENROAD_RECORD_KEY", "Wombat22"}}));
    EXPECT_EQ(s.String(setting::kRecordKey), "Wombat22");
    EXPECT_TRUE(log.Contains("not found"));  // the missing assets file is reported
}

TEST_F(SettingsFiles, MalformedFileIsReportedByPlaceAndSkippedWithoutShowingValues) {
    Write(Assets(), R"({"recordKey": "Quokka61", "adLoadDelay": 5})");
    Write(Data() / Settings::kFileName, "{\n  \"recordKey\": \"SecretXY\",\n  \"appId\": 12,,\n}");
    LogCapture log;
    const Settings s = Settings::Load(Assets(), Data(), Env({}));

    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    const std::string& line = log.lines().front().text;
    EXPECT_NE(line.find((Data() / Settings::kFileName).string()), std::string::npos) << line;
    EXPECT_NE(line.find("line 3"), std::string::npos) << line;
    for (const auto& l : log.lines()) EXPECT_EQ(l.text.find("SecretXY"), std::string::npos);
    // The whole broken layer is skipped; the one below stands.
    EXPECT_EQ(s.String(setting::kRecordKey), "Quokka61");
    EXPECT_EQ(s.Int(setting::kAdLoadDelay), 5);
}

// Numbers no double holds used to stop the parser with an exception that nothing caught.
TEST_F(SettingsFiles, ANumberOutOfRangeIsReportedByPlaceAndOnlyItIsIgnored) {
    struct Case {
        const char* text;
        const char* place;
    };
    // Each place is where the number begins: in the first text the brace, quoted name, colon and
    // space fill columns 1 to 19, so 1e400 starts at 20. 1E+309 is only just too large, as doubles
    // end near 1.8e308.
    const Case cases[] = {
        {"{\"adVideoSeconds\": 1e400, \"recordKey\": \"SecretXY\"}", "line 1, column 20"},
        {"{\n  \"recordKey\": \"SecretXY\",\n  \"adVideoSeconds\": -9e999999\n}",
         "line 3, column 21"},
        {"{\"recordKey\": \"SecretXY\", \"storePrices\": {\"x\": 1E+309}}", "line 1, column 48"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write(Data() / Settings::kFileName, c.text);
        LogCapture log;
        const Settings s = Settings::Load({}, Data(), Env({}));
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& line = log.lines().front().text;
        EXPECT_NE(line.find(c.place), std::string::npos) << line;
        for (const auto& l : log.lines()) {
            EXPECT_EQ(l.text.find("SecretXY"), std::string::npos) << l.text;
            EXPECT_EQ(l.text.find("e4"), std::string::npos) << l.text;
        }
        EXPECT_EQ(s.String(setting::kRecordKey), "SecretXY");  // the rest of the file counts
        EXPECT_EQ(s.Int(setting::kAdVideoSeconds), 4);         // the built-in value stays
    }
}

TEST_F(SettingsFiles, ANameSetTwiceIsWarnedAboutAndTheLastCounts) {
    Write(Data() / Settings::kFileName,
          R"({"recordKey": "FirstKey", "adLoadDelay": 1, "recordKey": "LastKey1"})");
    LogCapture log;
    const Settings s = Settings::Load({}, Data(), Env({}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("\"recordKey\" is set more than once"));
    EXPECT_FALSE(log.Contains("FirstKey"));
    EXPECT_EQ(s.String(setting::kRecordKey), "LastKey1");
}

TEST_F(SettingsFiles, WrongTypesAreIgnoredWithAnErrorNamingTheSetting) {
    Write(Assets(), R"({"adVideoSeconds": "long", "recordKey": 61, "adNoFill": true,
                        "storePrices": "cheap", "serverUrl": "https://ok.example"})");
    LogCapture log;
    const Settings s = Settings::Load(Assets(), {},
                                      Env({{"LUMENROAD_AD_LOAD_DELAY", "soon"},
                                           {"LUMENROAD_AD_VIDEO_SECONDS", "2.5"},
                                           {"LUMENROAD_AD_NO_FILL", "maybe"}}));
    EXPECT_EQ(s.Float(setting::kAdVideoSeconds), 2.5f);  // env still applies on top
    EXPECT_EQ(s.String(setting::kRecordKey), "");
    EXPECT_EQ(s.Int(setting::kAdLoadDelay), 2);
    // The file's true stands: a rejected variable leaves the value from the layer below in place.
    EXPECT_TRUE(s.Bool(setting::kAdNoFill));
    EXPECT_EQ(s.StorePrice("lumenroad_pay_item_1"), "$0.99");
    EXPECT_EQ(s.String(setting::kServerUrl), "https://ok.example");
    // Three errors come from the file (adVideoSeconds, recordKey, storePrices) and two from the
    // environment (soon, maybe); 2.5 is a valid number and adds none.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    EXPECT_TRUE(log.Contains("\"adVideoSeconds\" must be a number"));
    EXPECT_TRUE(log.Contains("LUMENROAD_AD_NO_FILL must be true or false"));
}

TEST_F(SettingsFiles, NonObjectFileAndUnknownNames) {
    Write(Assets(), "[1, 2]");
    Write(Data() / Settings::kFileName, R"({"serverURL": "typo", "extra": {"a": 1}})");
    LogCapture log;
    // The environment is a lookup by name and cannot be listed, so this variable is found because
    // the data file brought in extra.a, which gives Load a name to ask for.
    const Settings s = Settings::Load(Assets(), Data(), Env({{"LUMENROAD_EXTRA_A", "7"}}));
    EXPECT_TRUE(log.Contains("must hold one JSON object"));
    EXPECT_TRUE(log.Contains("unknown setting \"serverURL\""));
    // Unknown names are kept (and overridable), so a newer file still works with older code.
    EXPECT_EQ(s.Int("extra.a"), 7);
    EXPECT_FALSE(s.Has("extra.b"));
}

TEST(Settings, EnvironmentNames) {
    // A capital starts a new word and a dot becomes an underscore: adAppKeyIos gives
    // AD_APP_KEY_IOS after the prefix. Existing underscores stay, so a variable name alone does
    // not tell which key it came from.
    const std::pair<const char*, const char*> cases[] = {
        {"recordKey", "LUMENROAD_RECORD_KEY"},
        {"serverUrl", "LUMENROAD_SERVER_URL"},
        {"appId", "LUMENROAD_APP_ID"},
        {"adAppKeyIos", "LUMENROAD_AD_APP_KEY_IOS"},
        {"storePrices.lumenroad_pay_item_1", "LUMENROAD_STORE_PRICES_LUMENROAD_PAY_ITEM_1"},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(Settings::EnvironmentName(key), name) << key;
}

TEST(Settings, TheShippedFileSetsEveryKeyWithoutErrors) {
    LogCapture log;
    // An environment that answers nothing keeps variables set on the machine running the test from
    // changing the result.
    const Settings s = Settings::Load(fs::path(LUMEN_ASSETS_DIR) / Settings::kFileName, {},
                                      [](const std::string&) { return std::nullopt; });
    // No lines of any level are allowed, so an unknown or repeated name in the shipped file fails
    // here too.
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(s.String(setting::kRecordKey), "Quokka61");
    // Only the length is checked, so these keys may change as long as they keep eight characters.
    EXPECT_EQ(s.String(setting::kAdAppKeyAndroid).size(), 8u);
    EXPECT_EQ(s.String(setting::kAdAppKeyIos).size(), 8u);
    for (const char* id : {"lumenroad_first_pay", "lumenroad_pay_item_1", "lumenroad_pay_item_2",
                           "lumenroad_pay_item_3", "lumenroad_pay_item_4"}) {
        EXPECT_TRUE(s.StorePrice(id).has_value()) << id;
    }
}

}  // namespace
}  // namespace engine

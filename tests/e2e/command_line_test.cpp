/*
 * Runs the lumenroad binary as a separate process and judges it from outside, by its exit status,
 * its error output and the files it writes. Each test works in a temporary folder of its own,
 * where input scripts are placed and PNG pictures and JSON dumps are read back. The tests expect
 * status 0 for success, 1 when no display is found and 2 for bad arguments or scripts.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "e2e/run_lumenroad.h"

namespace lumen::e2e {
namespace {

namespace fs = std::filesystem;

class Lumenroad : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Binary().empty()) << "LUMEN_BINARY names the lumenroad binary";
        // mkdtemp replaces the X's in place, so it needs a writable string, and tmpl holds the
        // real folder name after the call.
        std::string tmpl = (fs::temp_directory_path() / "lumen-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a run reads it.
        std::ofstream(dir / name) << text;
    }
    // ordered_json keeps the members in file order, which the check of the member list relies on;
    // plain json would sort them by name.
    nlohmann::ordered_json Dump(const std::string& name) {
        return nlohmann::ordered_json::parse(ReadFile(dir / name));
    }

    fs::path dir;
};

// Reads four bytes, highest first; the caller makes sure that b reaches at + 3. The bytes 00 00 02
// D0 give 2 * 256 + 208 = 720. The cast to unsigned char comes first because char may be signed,
// and D0 would then widen to a negative number and set the upper bits.
uint32_t Be32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

TEST_F(Lumenroad, HeadlessScreenshotIsARealPortraitPngAndTheDumpIsWrittenAtTheStop) {
    const RunResult run = RunLumenroad({"--headless", "--seconds", "3", "--screenshot", "out.png",
                                        "--at", "2", "--dump", "dump.json"},
                                       dir, {}, {"DISPLAY", "WAYLAND_DISPLAY"});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string png = ReadFile(dir / "out.png");
    // Covers the fixed positions read below, the last of which is byte 23, the end of the height.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(Be32(png, 16), 720u);
    EXPECT_EQ(Be32(png, 20), 1280u);
    // A drawn scene, not one flat colour (which compresses to a few hundred bytes).
    EXPECT_GT(png.size(), 8000u);

    const auto dump = Dump("dump.json");
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 3.0);
    EXPECT_EQ(dump["frame"], 180);
    std::vector<std::string> members;
    for (const auto& [key, value] : dump.items()) members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"time", "frame", "seed", "record", "panels",
                                                 "buttons", "run", "log"}));
    for (const auto& b : dump["buttons"]) {
        EXPECT_TRUE(b["path"].get<std::string>().starts_with("Canvas/")) << b.dump();
        EXPECT_TRUE(b["interactable"].is_boolean());
        EXPECT_EQ(b["screen"].size(), 2u);
    }
    EXPECT_LE(dump["log"].size(), 200u);
}

TEST_F(Lumenroad, SameSeedClockAndInputGiveTheSameDump) {
    Write("input.txt",
          "# taps, a press held over frames, clicks by path, a clock jump\n"
          "0.25 tap 360 150\n"
          "0.5 press 100 900\n"
          "0.75 release\n"
          "1.0 clock +86400\n"
          "1.2 click Canvas/no/such/button\n"
          "1.5 quit\n");
    // No --data-dir: a headless run keeps nothing, so a second run starts like the first.
    auto run = [&](const std::string& dump, const std::string& seed) {
        return RunLumenroad({"--headless", "--seconds", "4", "--seed", seed, "--clock",
                             "2024-03-01T09:30:00", "--input", "input.txt", "--dump", dump},
                            dir);
    };
    ASSERT_EQ(run("a.json", "42").status, 0);
    ASSERT_EQ(run("b.json", "42").status, 0);
    ASSERT_EQ(run("c.json", "43").status, 0);
    // Compares the raw bytes, so member order and number format must match as well as the values.
    EXPECT_EQ(ReadFile(dir / "a.json"), ReadFile(dir / "b.json"));

    const auto a = Dump("a.json");
    EXPECT_EQ(a["seed"], 42);
    EXPECT_EQ(Dump("c.json")["seed"], 43);
    // "AT quit" at 1.5 s ends the run before --seconds does.
    EXPECT_EQ(a["frame"], 90);
    bool saidWhyTheClickFailed = false;
    for (const auto& line : a["log"])
        saidWhyTheClickFailed |=
            line.get<std::string>().find("Canvas/no/such/button") != std::string::npos;
    EXPECT_TRUE(saidWhyTheClickFailed);
}

TEST_F(Lumenroad, BadArgumentsAndScriptsExitWithStatus2AndSayWhat) {
    // The first line is valid and the second has an unknown command, so the message has to point
    // at bad.txt:2.
    Write("bad.txt", "0.5 tap 10 10\n1 jump 3\n");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The last two cases ask for a picture after the run has ended: 30 frames at 60 per second
    // last 0.5 s, so 0.75 is not reached.
    const Case cases[] = {
        {{"--headless", "--bogus"}, "--bogus"},
        {{"--headless", "--frames", "ten"}, "--frames"},
        {{"--headless", "--seconds", "-1"}, "--seconds"},
        {{"--headless", "--clock", "2024-13-01T00:00:00"}, "--clock"},
        {{"--headless", "--frames", "5", "--input", "bad.txt"}, "bad.txt:2"},
        {{"--headless", "--frames", "5", "--input", "missing.txt"}, "missing.txt"},
        {{"--headless", "--screenshot", "x.png"}, "--at"},
        {{"--headless", "--seconds", "1", "--screenshot", "x.png", "--at", "2"}, "--at 2"},
        {{"--headless", "--frames", "30", "--screenshot", "x.png", "--at", "0.75"}, "--at"},
    };
    for (const Case& c : cases) {
        const RunResult run = RunLumenroad(c.args, dir);
        EXPECT_EQ(run.status, 2) << c.says << ": " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST_F(Lumenroad, WithoutADisplayItNamesHeadlessAndExitsWithStatus1) {
    // Choosing the x11 driver without the display variables leaves SDL no screen to open, even
    // when the tests run on a desktop.
    const RunResult run = RunLumenroad({"--frames", "5"}, dir, {"SDL_VIDEODRIVER=x11"},
                                       {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST_F(Lumenroad, FramesLimitAndAnUnwritableDumpIsAFailureNotASilentSuccess) {
    RunResult run = RunLumenroad({"--headless", "--frames", "7", "--dump", "d.json"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Dump("d.json")["frame"], 7);

    // A regular file stands where the dump's folder should be, so the path is unusable whatever
    // permissions the user has.
    Write("file", "");
    run = RunLumenroad({"--headless", "--frames", "1", "--dump", "file/d.json"}, dir);
    EXPECT_EQ(run.status, 2);  // a folder that is a file: a usage error, before the run
    EXPECT_NE(run.err.find("--dump"), std::string::npos) << run.err;
}

TEST_F(Lumenroad, GalleryDrawsTheArtIntoOneSheet) {
    const RunResult run = RunLumenroad({"--gallery", "sheet.png"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string png = ReadFile(dir / "sheet.png");
    // Width and height take bytes 16 to 23, so both Be32 calls stay inside the string.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(Be32(png, 16), 720u);
    EXPECT_GT(Be32(png, 20), 150u);  // at least one row of pictures under the title
}

}  // namespace
}  // namespace lumen::e2e

// The game as a desktop program: version and help, finding its assets when installed or
// moved, its log file, a damaged table, and a real window under a virtual X server.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "e2e/run_lumenroad.h"
#include "lumen_version.h"
#include "platform/core/assets_folder.h"

namespace lumen::e2e {
namespace {

namespace fs = std::filesystem;

class Desktop : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Binary().empty()) << "LUMEN_BINARY names the lumenroad binary";
        std::string tmpl = (fs::temp_directory_path() / "lumen-desktop-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path dir;
};

// RunLumenroad starts LUMEN_BINARY; this points it elsewhere (a shell, xvfb-run, a copy)
// while it lives.
class BinaryAs {
  public:
    explicit BinaryAs(const std::string& program) : saved_(Binary()) {
        setenv("LUMEN_BINARY", program.c_str(), 1);
    }
    ~BinaryAs() { setenv("LUMEN_BINARY", saved_.c_str(), 1); }
    BinaryAs(const BinaryAs&) = delete;
    BinaryAs& operator=(const BinaryAs&) = delete;

  private:
    std::string saved_;
};

RunResult RunAndCaptureStdout(std::vector<std::string> args, const fs::path& dir,
                              std::string& out) {
    // --version and --help answer on stdout; the shell wrapper puts it where we can read it.
    std::string line = "exec \"$0\"";
    for (size_t i = 0; i < args.size(); ++i) line += " \"$" + std::to_string(i + 1) + "\"";
    line += " > out.txt";
    std::vector<std::string> argv{"-c", line, Binary()};
    argv.insert(argv.end(), args.begin(), args.end());
    RunResult r;
    {
        BinaryAs shell("/bin/sh");
        r = RunLumenroad(argv, dir);
    }
    out = ReadFile(dir / "out.txt");
    return r;
}

TEST_F(Desktop, VersionAndHelpAnswerOnStdoutWithStatus0) {
    std::string out;
    RunResult run = RunAndCaptureStdout({"--version"}, dir, out);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(out, std::string("lumenroad ") + LUMEN_VERSION + "\n");
    run = RunAndCaptureStdout({"-h"}, dir, out);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(out.find("exit status:"), std::string::npos) << out;
}

TEST_F(Desktop, BadAssetsOrLogLevelExitWith2AndSayWhich) {
    RunResult run = RunLumenroad({"--headless", "--frames", "1", "--assets", "."}, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--assets '.' is not the game's assets folder"), std::string::npos)
        << run.err;
    run = RunLumenroad({"--headless", "--frames", "1", "--log-level", "chatty"}, dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--log-level 'chatty'"), std::string::npos) << run.err;
}

TEST_F(Desktop, AMovedBinaryFindsTheAssetsInItsInstalledPlace) {
    // The layout `cmake --install` makes: bin/lumenroad beside share/lumenroad/assets.
    const fs::path prefix = dir / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "lumenroad");
    fs::copy_file(Binary(), prefix / "bin" / "lumenroad");
    fs::create_directory_symlink(engine::SourceTreeAssetsFolder(),
                                 prefix / "share" / "lumenroad" / "assets");
    BinaryAs moved((prefix / "bin" / "lumenroad").string());
    const RunResult run =
        RunLumenroad({"--headless", "--frames", "2"}, dir, {"LUMENROAD_LOG_LEVEL=debug"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("debug: assets: " + (prefix / "share/lumenroad/assets").string()),
              std::string::npos)
        << run.err;
}

TEST_F(Desktop, ADamagedTableNamesItsFileAndFolderAndTheHeadlessRunFails) {
    const fs::path overrides = dir / "data" / LUMEN_VERSION;
    Write(overrides / "level.csv", "id,npc\n");
    const RunResult run =
        RunLumenroad({"--headless", "--seconds", "30", "--data-dir", "data"}, dir);
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string says = "(file level.csv in the folder data/" LUMEN_VERSION ")";
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;

    // The same line, stamped, in the data folder's log file.
    const std::string log = ReadFile(dir / "data" / "lumenroad.log");
    const std::regex line(
        R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} error: The game data is damaged: table "level".*)");
    EXPECT_TRUE(std::regex_search(log, line)) << log;
    EXPECT_NE(log.find(says), std::string::npos) << log;
}

TEST_F(Desktop, AWindowOnAVirtualDisplayQuitsWithStatus0) {
    // The window path end to end: an X server of its own, SDL's window and renderer, the
    // sound device (or its absence), and a leak-checked exit.
    ASSERT_TRUE(fs::exists("/usr/bin/xvfb-run")) << "scripts/install-deps installs xvfb";
    Write(dir / "quit.txt", "# start, tap the garage, then leave\n1 tap 360 640\n2 quit\n");
    const std::string game = Binary();
    BinaryAs xvfb("/usr/bin/xvfb-run");
    const RunResult run = RunLumenroad({"-a", game, "--input", "quit.txt", "--data-dir", "data"},
                                       dir, {}, {"DISPLAY"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("LeakSanitizer"), std::string::npos) << run.err;
    EXPECT_NE(ReadFile(dir / "data" / "lumenroad.log").find("lumenroad " LUMEN_VERSION),
              std::string::npos);
}

}  // namespace
}  // namespace lumen::e2e

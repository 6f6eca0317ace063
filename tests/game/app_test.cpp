// The program driven one frame at a time, as a platform that owns the loop drives it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "game/app.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder named after the process id, so test programs running side by
// side don't share dumps. Tests in one process reuse the same path, which works because TearDown
// removes the folder before the next SetUp creates it.
class AppFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumen-app-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    CommandLine Headless(std::int64_t frames) const {
        CommandLine cl;
        cl.headless = true;
        cl.seed = 7;
        cl.clock = 1764583200;  // a fixed wall clock: the same run every time
        cl.frames = frames;
        cl.dump = (dir / "dump.json").string();
        return cl;
    }
    nlohmann::json Dump() const {
        std::ifstream in(dir / "dump.json");
        // With exceptions off, a missing or broken dump comes back as a discarded value, which the
        // caller must check before reading fields.
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path dir;
};

TEST_F(AppFrames, FrameRunsOneFrameUntilTheRunsLengthThenStopWritesTheDumpOnce) {
    App app(Headless(5));
    ASSERT_TRUE(app.Start());
    // Counting starts at 1 because the call that returns false has also run a frame: a run of 5
    // gives four trues, then a false on the fifth.
    int frames = 1;
    while (app.Frame()) ++frames;
    EXPECT_EQ(frames, 5);
    EXPECT_FALSE(app.Frame()) << "an ended run stays ended";
    EXPECT_EQ(app.Stop(), kExitOk);
    const nlohmann::json dump = Dump();
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["frame"], 5);
    EXPECT_EQ(dump["seed"], 7);

    // With the first dump deleted, a second Stop that wrote again would bring the file back and be
    // caught.
    fs::remove(dir / "dump.json");
    EXPECT_EQ(app.Stop(), kExitOk);
    EXPECT_FALSE(fs::exists(dir / "dump.json"));
}

TEST_F(AppFrames, StartRefusesWhatCannotRunAndStopReportsWhy) {
    CommandLine late = Headless(60);
    late.screenshot = (dir / "shot.png").string();
    late.screenshotAt = 5;  // after the run's one second
    App app(late);
    EXPECT_FALSE(app.Start());
    EXPECT_FALSE(app.Frame());
    EXPECT_EQ(app.Stop(), kExitUsage);
    EXPECT_FALSE(fs::exists(dir / "dump.json"));
}

TEST_F(AppFrames, AScreenshotAtATimeIsTakenInTheFrameThatReachesIt) {
    CommandLine cl = Headless(30);
    cl.screenshot = (dir / "shot.png").string();
    cl.screenshotAt = 0.25;
    App app(cl);
    ASSERT_TRUE(app.Start());
    // At 60 frames a second, 0.25 s is reached in frame 15, so frames 1 to 14 must leave no
    // picture and the next call must write it before returning.
    for (int frame = 1; frame < 15; ++frame) {
        ASSERT_TRUE(app.Frame());
        EXPECT_FALSE(fs::exists(dir / "shot.png")) << "frame " << frame;
    }
    ASSERT_TRUE(app.Frame());
    EXPECT_GT(fs::file_size(dir / "shot.png"), 1000u);
    while (app.Frame()) {
    }
    EXPECT_EQ(app.Stop(), kExitOk);
}

}  // namespace
}  // namespace lumen

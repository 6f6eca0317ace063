/*
 * Builds a headless game scene on an engine harness, and can tear it down and build it again
 * within one test. Start replaces the engine and the fake services each time, while the
 * preferences, settings, application paths and scratch folder belong to the harness and carry
 * over. The scene gets pointers to that lasting state, so the constructor fills it in before the
 * first Start.
 */
#include "support/game_harness.h"

#include <unistd.h>
#include <atomic>
#include <optional>
#include <string>
#include <system_error>

#include "data/data_manager.h"
#include "game/game_scene.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/store/files.h"

namespace lumen {
namespace {

// The process id keeps parallel test processes apart and the counter keeps harnesses within one
// process apart. Ids get reused, so leftovers of an earlier run are removed before the folder is
// made.
std::filesystem::path ScratchFolder() {
    static std::atomic<int> counter{0};
    std::error_code ec;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path(ec) /
        ("lumen-game-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(options), dataFolder_(ScratchFolder()) {
    // The shipped settings without the machine's environment, so every run is the same.
    settings_ = engine::Settings::Load(
        engine::Files::AssetsRoot() / engine::Settings::kFileName, {},
        [](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    application_.persistentDataPath = dataFolder_.string();
    application_.systemLanguage = engine::SystemLanguage::English;
    Start(options_.clock > 0 ? options_.clock : engine::WallClock::FromCivil(2024, 1, 1, 12));
}

GameHarness::~GameHarness() {
    // The scene was given a pointer to the services, so the engine goes first.
    harness_.reset();
    fakes_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
}

void GameHarness::Start(double clock) {
    harness_.reset();
    fakes_ = std::make_unique<engine::FakeServices>();
    harness_ = std::make_unique<engine::EngineHarness>(options_.seed);
    // Set before the scene is built, so code that reads the time while starting up sees the chosen
    // clock.
    harness_->engine().clock().Set(clock);

    AppContext context;
    context.application = &application_;
    context.headless = true;
    context.seed = static_cast<std::uint32_t>(options_.seed);
    context.assetsRoot = engine::Files::AssetsRoot();
    context.settings = &settings_;
    context.prefs = &prefs_;
    context.services = &fakes_->services;
    BuildGameScene(harness_->engine(), context);
    if (options_.waitForLoad) WaitForLoad();
}

void GameHarness::Restart(double secondsLater) {
    // Read now, because Start destroys the engine that owns the clock.
    const double clock = harness_->engine().clock().Now() + secondsLater;
    harness_->engine().Quit();
    Start(clock);
}

DataManager& GameHarness::data() {
    DataManager* data = DataManager::Instance();
    if (!data) std::abort();
    return *data;
}

bool GameHarness::WaitForLoad() {
    // 600 frames are 10 s of engine time.
    for (int frame = 0; frame < 600; ++frame) {
        DataManager* data = DataManager::Instance();
        if (data && data->init) {
            // The data-loaded step (new-player values, fuel catch-up) runs a frame later.
            harness_->StepFrames(2);
            return true;
        }
        harness_->StepFrames(1);
    }
    return false;
}

bool GameHarness::IsShown(std::string_view path) {
    engine::SceneObject* found = harness_->engine().scene().FindObject(path);
    return found && found->activeInHierarchy();
}

}  // namespace lumen

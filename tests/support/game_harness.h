#pragma once
// GameHarness: the real game scene on the null backend, for tests that play as a person
// would. Seeded random generator, fake outside services, a preference store in memory that
// survives Restart() (a second start of the game), a virtual wall clock, the log captured,
// and a scratch persistent-data folder removed at the end.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/services/services.h"
#include "platform/store/application.h"
#include "platform/store/prefs.h"
#include "platform/store/settings.h"
#include "support/engine_harness.h"

namespace lumen {

class DataManager;

class GameHarness {
  public:
    struct Options {
        uint64_t seed = 1;
        double clock = 0;         // local wall-clock start, seconds since 1970; 0: 2024-01-01 12:00
        bool waitForLoad = true;  // step until the tables are loaded
    };
    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Quits the game (it saves), throws the scene away and starts it again on the same
    // preference store and data folder, `secondsLater` on the wall clock.
    void Restart(double secondsLater = 0);

    engine::EngineHarness& harness() { return *harness_; }
    engine::Engine& engine() { return harness_->engine(); }
    engine::FakeServices& fakes() { return *fakes_; }
    engine::Prefs& prefs() { return prefs_; }
    engine::LogCapture& log() { return harness_->log(); }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    DataManager& data();

    void Step(float seconds) { harness_->Step(seconds); }
    void StepFrames(int frames = 1) { harness_->StepFrames(frames); }
    void Press(float x, float y) { harness_->Press(x, y); }
    void Release() { harness_->Release(); }
    void Tap(float x, float y) { harness_->Tap(x, y); }
    bool Click(std::string_view path) { return harness_->Click(path); }
    // Steps until the table load has finished (at most a few seconds); false if it did not.
    bool WaitForLoad();
    // Whether the object at a scene path ("Canvas/MainPanel") is active in the hierarchy.
    bool IsShown(std::string_view path);

  private:
    void Start(double clock);

    Options options_;
    std::filesystem::path dataFolder_;
    engine::Prefs prefs_;
    engine::Settings settings_;
    engine::Application application_;
    std::unique_ptr<engine::FakeServices> fakes_;
    std::unique_ptr<engine::EngineHarness> harness_;
};

}  // namespace lumen

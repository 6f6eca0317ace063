#include "game/app.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>

#include <time.h>

#include "data/data_manager.h"
#include "game/dump.h"
#include "game/frame_times.h"
#include "game/game_scene.h"
#include "game/input_script_player.h"
#include "platform/audio/audio_device.h"
#include "platform/backend/host.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/render_system.h"
#include "platform/services/services.h"
#include "platform/setup/frame_systems.h"
#include "platform/store/application.h"
#include "platform/store/files.h"
#include "platform/store/settings.h"
#include "rewards/splash_view.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

constexpr int kReferenceWidth = 720;
constexpr int kReferenceHeight = 1280;
constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kTimeSlack = 1e-6;

// Ctrl+C and SIGTERM end the run like closing the window, so the dump is still written. A
// second one ends the process at once, in case a frame never finishes.
volatile std::sig_atomic_t interrupted = 0;
extern "C" void OnInterrupt(int signal) {
    if (interrupted) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    interrupted = 1;
}

class InterruptScope {
  public:
    InterruptScope() {
        interrupted = 0;
        previousInt_ = std::signal(SIGINT, OnInterrupt);
        previousTerm_ = std::signal(SIGTERM, OnInterrupt);
    }
    ~InterruptScope() {
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

  private:
    void (*previousInt_)(int);
    void (*previousTerm_)(int);
};

std::uint32_t ChooseSeed(const CommandLine& cl) {
    if (cl.seed) return *cl.seed;
    std::random_device device;
    return device();
}

constexpr const char* kLogFileName = "lumenroad.log";

// The log file lives in the data folder while the run does.
class LogFileScope {
  public:
    explicit LogFileScope(const std::string& dataFolder) {
        if (!dataFolder.empty()) engine::Log::OpenFile(fs::path(dataFolder) / kLogFileName);
    }
    ~LogFileScope() { engine::Log::CloseFile(); }
    LogFileScope(const LogFileScope&) = delete;
    LogFileScope& operator=(const LogFileScope&) = delete;
};

// True once the tables failed to load: a window keeps the splash with the error up, a
// headless run has nothing left to do and must not report success.
bool GameDataDamaged() {
    const DataManager* data = DataManager::Instance();
    return data && !data->loadError.empty();
}

// When the loop stops on its own; a run with none of these goes on until quit or Ctrl+C.
struct StopRule {
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    bool afterScreenshot = false;  // --screenshot --at S with no other limit
};

}  // namespace

// Everything a started run holds. The engine is declared after what the scene points at
// (backend, audio device, application facts, dump providers), so it goes first.
struct App::Run {
    StopRule stop;
    bool offscreen = false;
    std::unique_ptr<engine::HostScreen> backend;
    engine::Application application;
    std::unique_ptr<LogFileScope> logFile;  // closed after the engine has gone
    std::unique_ptr<engine::AudioDevice> audio;
    // Set up here only where the platform brings its own analytics; else the game host's.
    engine::Settings settings;
    engine::Services services;
    DumpProviders dump;
    std::uint32_t seed = 0;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<InputScriptPlayer> player;
    std::unique_ptr<InterruptScope> interrupts;
    bool shotTaken = false;
    bool over = false;

    FrameTimes frameTimes;  // a window's, logged at debug level

    using Clock = std::chrono::steady_clock;
    Clock::time_point lastFrame;
    Clock::time_point nextFrame;

    // The screen of the game laid out at the reference size, per axis.
    engine::Vec2 ScreenScale() const {
        return {static_cast<float>(backend->screenWidth()) / kReferenceWidth,
                static_cast<float>(backend->screenHeight()) / kReferenceHeight};
    }
    bool QuitAsked() const {
        return engine->quitRequested() || interrupted || application.quitRequested;
    }
};

App::App(CommandLine commandLine) : commandLine_(std::move(commandLine)) {}

App::~App() = default;

bool App::Start() {
    const CommandLine& cl = commandLine_;
    if (cl.help) {
        std::cout << UsageText();
        return false;
    }
    if (cl.gallery) {
        std::string error;
        const int count =
            engine::RenderHostGallery(engine::Files::AssetsRoot(), *cl.gallery, error);
        if (count < 0) {
            std::cerr << "lumenroad: --gallery: " << error << "\n";
            status_ = kExitFailure;
            return false;
        }
        std::cout << "lumenroad: " << count << " pictures in " << *cl.gallery << "\n";
        return false;
    }
    std::vector<InputAction> script;
    if (cl.inputFile) {
        InputScriptResult loaded = LoadInputScript(*cl.inputFile);
        if (!loaded.ok()) {
            std::cerr << "lumenroad: " << loaded.error << "\n";
            status_ = kExitUsage;
            return false;
        }
        script = std::move(loaded.actions);
    }
    auto run = std::make_unique<Run>();
    const bool offscreen = run->offscreen =
        cl.headless || (cl.screenshot.has_value() && !cl.window);
    const bool scriptQuits = std::any_of(script.begin(), script.end(), [](const InputAction& a) {
        return a.kind == InputAction::Kind::Quit;
    });
    StopRule& stop = run->stop;
    stop = {cl.frames, cl.seconds, false};
    if (offscreen && cl.screenshotAt) {
        // A shot after the run's end would silently be some other frame.
        double ends = -1;
        if (cl.seconds) ends = *cl.seconds;
        if (cl.frames) {
            const double byFrames = static_cast<double>(*cl.frames) * kHeadlessFrame;
            ends = ends < 0 ? byFrames : std::min(ends, byFrames);
        }
        if (ends >= 0 && *cl.screenshotAt > ends + kTimeSlack) {
            std::cerr << "lumenroad: --at " << *cl.screenshotAt << " is after the run ends ("
                      << ends << " s); give a longer --seconds or --frames\n";
            status_ = kExitUsage;
            return false;
        }
    }
    if (offscreen && !stop.frames && !stop.seconds && !scriptQuits && cl.screenshot) {
        if (!cl.screenshotAt) {
            std::cerr << "lumenroad: --screenshot needs --at S, or a run length (--frames N, "
                         "--seconds S or an --input line 'AT quit') for its last frame\n";
            status_ = kExitUsage;
            return false;
        }
        stop.afterScreenshot = true;
    }

    const fs::path assets = engine::Files::AssetsRoot();
    std::string error;
    engine::HostScreenOptions screen;
    screen.width = kReferenceWidth;
    screen.height = kReferenceHeight;
    screen.offscreen = offscreen;
    screen.assetsRoot = assets;
    screen.firstPicture = kSplashBackdrop;
    if (cl.window) {
        screen.windowWidth = cl.window->first;
        screen.windowHeight = cl.window->second;
    }
    run->backend = engine::OpenHostScreen(screen, error);
    if (!run->backend && offscreen) {
        std::cerr << "lumenroad: cannot render offscreen: " << error << "\n";
        status_ = kExitFailure;
        return false;
    }
    if (!run->backend) {
        std::cerr << "lumenroad: " << error
                  << ".\nRun with --headless to play without a window, for example:\n"
                     "  lumenroad --headless --seconds 10 --screenshot out.png --at 5\n";
        status_ = kExitFailure;
        return false;
    }

    // The persistent-data folder: --data-dir, else SDL's pref path in a window. A headless
    // run without one keeps nothing (preferences in memory, no files), so the same
    // arguments always give the same run.
    std::optional<std::string> dataDir = cl.dataDir;
    if (dataDir) {
        if (!engine::Files::MakeDirs(*dataDir)) {
            std::cerr << "lumenroad: --data-dir '" << *dataDir << "' cannot be created\n";
            status_ = kExitFailure;
            return false;
        }
    } else if (offscreen) {
        dataDir = std::string();
    }
    engine::FillHostApplication(run->application, dataDir);
    run->logFile = std::make_unique<LogFileScope>(run->application.persistentDataPath);

    // Sound only in a window; headless runs (and machines without a sound card) play through
    // the silent device, which keeps the same timing.
    if (!offscreen) {
        std::string why;
        run->audio = engine::OpenHostAudio(why);
        if (!run->audio)
            engine::Log::Warning("audio: no sound device (" + why + "); playing silently");
    }

    run->seed = ChooseSeed(cl);
    run->engine = std::make_unique<engine::Engine>(run->backend.get(), run->seed);
    engine::Engine& engine = *run->engine;
    if (offscreen) {
        engine.clock().SetMode(engine::WallClock::Mode::Virtual);
        engine.clock().Set(cl.clock ? static_cast<double>(*cl.clock)
                                    : engine::WallClock::SystemLocalNow());
    } else if (cl.clock) {
        engine.clock().Set(static_cast<double>(*cl.clock));
    }
    engine::InstallFrameSystems(engine, run->audio.get());

    AppContext context;
    context.commandLine = &cl;
    context.application = &run->application;
    context.dump = &run->dump;
    context.backend = run->backend.get();
    context.saveScreenshot = [screen = run->backend.get()](const fs::path& file, std::string& why) {
        return screen->SavePng(file, why);
    };
    context.headless = offscreen;
    context.seed = run->seed;
    context.assetsRoot = assets;
    engine::Engine* running = run->engine.get();
    if (auto analytics = engine::OpenHostAnalytics([running] { return running->clock().Now(); })) {
        const fs::path dataFolder = run->application.persistentDataPath;
        run->settings = engine::Settings::Load(assets / engine::Settings::kFileName, dataFolder);
        run->services = engine::Services::Desktop(run->settings, dataFolder);
        run->services.analytics = std::move(analytics);
        context.settings = &run->settings;
        context.services = &run->services;
    }
    engine::Log::Info("lumenroad " + run->application.version + ", seed " +
                      std::to_string(run->seed) + (offscreen ? ", headless" : ""));
    BuildGameScene(engine, context);

    engine::HostScreen* backend = run->backend.get();
    run->player = std::make_unique<InputScriptPlayer>(
        std::move(script), [backend](const engine::BackendEvent& e) { backend->Inject(e); });
    run->interrupts = std::make_unique<InterruptScope>();
    run->lastFrame = run->nextFrame = Run::Clock::now();
    run_ = std::move(run);
    return true;
}

bool App::Frame() {
    if (!run_ || run_->over || stopped_) return false;
    Run& run = *run_;
    const CommandLine& cl = commandLine_;
    engine::Engine& engine = *run.engine;
    auto end = [&run] {
        run.over = true;
        return false;
    };
    if (run.QuitAsked()) return end();

    run.player->Apply(engine.time().unscaledTime, engine, run.ScreenScale());
    if (engine.quitRequested()) return end();

    if (run.offscreen) {
        if (ShotMayFollow(engine.time().unscaledTime)) run.backend->WantNextFrame();
        engine.Tick(static_cast<float>(kHeadlessFrame));
    } else {
        const auto start = Run::Clock::now();
        const double dt = std::chrono::duration<double>(start - run.lastFrame).count();
        run.lastFrame = start;
        if (std::string line = run.frameTimes.Add(dt); !line.empty()) engine::Log::Debug(line);
        engine.Tick(static_cast<float>(std::max(dt, 0.0)));
    }

    const double ran = engine.time().unscaledTime;
    if (cl.screenshot && cl.screenshotAt && !run.shotTaken &&
        ran >= *cl.screenshotAt - kTimeSlack) {
        TakeShot();
        if (run.stop.afterScreenshot) return end();
    }
    if (run.offscreen && GameDataDamaged()) {
        status_ = kExitFailure;
        return end();
    }
    if (run.stop.frames && engine.time().frameCount >= *run.stop.frames) return end();
    if (run.stop.seconds && ran >= *run.stop.seconds - kTimeSlack) return end();
    if (run.QuitAsked()) return end();
    return true;
}

void App::WaitForNextFrame() {
    if (!run_ || run_->offscreen) return;
    Run& run = *run_;
    // Hold the target rate even where the display refreshes faster than it.
    const int fps = run.application.targetFrameRate > 0 ? run.application.targetFrameRate : 60;
    run.nextFrame +=
        std::chrono::duration_cast<Run::Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = Run::Clock::now();
    if (run.nextFrame < now - std::chrono::milliseconds(100)) run.nextFrame = now;  // stalled
    // nanosleep rather than std::this_thread: the browser build has no threads (and never
    // comes here: the page paces its frames).
    const auto wait = std::chrono::duration_cast<std::chrono::nanoseconds>(run.nextFrame - now);
    if (wait.count() <= 0) return;
    timespec span{static_cast<time_t>(wait.count() / 1000000000),
                  static_cast<long>(wait.count() % 1000000000)};
    while (nanosleep(&span, &span) != 0 && errno == EINTR) {
    }
}

int App::Stop() {
    if (stopped_ || !run_) {
        stopped_ = true;
        return status_;
    }
    stopped_ = true;
    Run& run = *run_;
    const CommandLine& cl = commandLine_;
    if (interrupted) engine::Log::Info("interrupted; stopping");
    // A shot of the last frame where none was foreseen (Ctrl+C, the game quitting): the
    // scene is drawn as it stands, before the quit changes it.
    const bool shotLeft = cl.screenshot && !run.shotTaken;
    if (shotLeft && run.backend->lastFrame().number != run.engine->time().frameCount) {
        if (engine::RenderSystem* render = engine::RenderSystem::Current()) {
            run.backend->WantNextFrame();
            render->Render();
        }
    }
    // However the run ended, the game hears it as the application quitting (it saves).
    run.engine->Quit();
    if (shotLeft) {
        if (cl.screenshotAt) {
            engine::Log::Warning("screenshot: the run ended before --at; saving its last frame");
        }
        TakeShot();
    }
    if (cl.dump) {
        std::string why;
        if (!WriteDump(*cl.dump, BuildDump(*run.engine, run.seed, run.dump), why)) {
            std::cerr << "lumenroad: --dump: " << why << "\n";
            status_ = kExitFailure;
        }
    }
    run.interrupts.reset();
    return status_;
}

void App::PlayInput(std::vector<InputAction> actions) {
    if (!run_) return;
    engine::HostScreen* backend = run_->backend.get();
    run_->player = std::make_unique<InputScriptPlayer>(
        std::move(actions), [backend](const engine::BackendEvent& e) { backend->Inject(e); });
}

nlohmann::ordered_json App::Dump() const {
    if (!run_) return nullptr;
    return BuildDump(*run_->engine, run_->seed, run_->dump);
}

bool App::ShotMayFollow(double now) const {
    const CommandLine& cl = commandLine_;
    if (!cl.screenshot) return false;
    // A shot of the last frame: the run may end after any frame.
    if (!cl.screenshotAt) return true;
    // A frame early is harmless; a frame late would save a stale one.
    return !run_->shotTaken && now + 2 * kHeadlessFrame >= *cl.screenshotAt - kTimeSlack;
}

void App::TakeShot() {
    std::string why;
    if (!run_->backend->SavePng(*commandLine_.screenshot, why)) {
        std::cerr << "lumenroad: --screenshot: " << why << "\n";
        status_ = kExitFailure;
    }
    run_->shotTaken = true;
}

}  // namespace lumen

/*
 * Runs the program once for a parsed command line and returns its exit status. RunApp settles
 * help, gallery and unusable arguments before it opens a backend, then sets up the data folder,
 * sound, engine and scene. Its loop applies scripted input, ticks the engine, takes the screenshot
 * when due and tests the stop limits. After the loop the engine is told to quit, and a screenshot
 * still owed and the dump are written. The signal handler talks to the loop through one flag, read
 * between frames.
 */
#include "game/app_runner.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <thread>
#include <tuple>

#include "game/dump.h"
#include "game/game_scene.h"
#include "game/input_script_player.h"
#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdl/gallery.h"
#include "platform/sdl/sdl_application.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/setup/frame_systems.h"
#include "platform/store/application.h"
#include "platform/store/files.h"

namespace lumen {
namespace {

namespace fs = std::filesystem;

// The size asked of both backends and the base of the input scale: a screen of 1080 by 1920 gives
// 1.5 on both axes.
constexpr int kReferenceWidth = 720;
constexpr int kReferenceHeight = 1280;
constexpr double kHeadlessFrame = 1.0 / 60.0;
// Summed frame times are rounded, so a time meant to equal a limit can land just under it. Without
// this allowance the run would go one frame too far.
constexpr double kTimeSlack = 1e-6;

// Ctrl+C and SIGTERM end the run like closing the window, so the dump is still written. A
// second one ends the process at once, in case a frame never finishes.
volatile std::sig_atomic_t interrupted = 0;
extern "C" void OnInterrupt(int signal) {
    if (interrupted) {
        // The default action has to be back before the raise, or the signal would only enter this
        // handler again.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    interrupted = 1;
}

class InterruptScope {
  public:
    InterruptScope() {
        // A flag left set by an earlier run would end this one before its first frame.
        interrupted = 0;
        previousInt_ = std::signal(SIGINT, OnInterrupt);
        previousTerm_ = std::signal(SIGTERM, OnInterrupt);
    }
    ~InterruptScope() {
        // Puts back the handlers found at construction, so Ctrl+C acts for the caller as it did
        // before.
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    // A copy's destructor would put the old handlers back while the first scope is still in use.
    InterruptScope(const InterruptScope&) = delete;
    InterruptScope& operator=(const InterruptScope&) = delete;

  private:
    void (*previousInt_)(int);
    void (*previousTerm_)(int);
};

std::uint32_t ChooseSeed(const CommandLine& cl) {
    // A given seed is used as it is, so a run can be repeated; a drawn one can be read from the
    // log line written before the scene is built.
    if (cl.seed) return *cl.seed;
    std::random_device device;
    return device();
}

// When the loop stops on its own; a run with none of these goes on until quit or Ctrl+C.
struct StopRule {
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    bool afterScreenshot = false;  // --screenshot --at S with no other limit
};

}  // namespace

int RunApp(const CommandLine& cl) {
    if (cl.help) {
        std::cout << UsageText();
        return kExitOk;
    }
    if (cl.gallery) {
        std::string error;
        const int count =
            engine::sdl::RenderGallery(engine::Files::AssetsRoot(), *cl.gallery, error);
        // A negative count means failure; zero pictures still counts as success.
        if (count < 0) {
            std::cerr << "lumenroad: --gallery: " << error << "\n";
            return kExitFailure;
        }
        std::cout << "lumenroad: " << count << " pictures in " << *cl.gallery << "\n";
        return kExitOk;
    }
    std::vector<InputAction> script;
    if (cl.inputFile) {
        InputScriptResult loaded = LoadInputScript(*cl.inputFile);
        if (!loaded.ok()) {
            std::cerr << "lumenroad: " << loaded.error << "\n";
            return kExitUsage;
        }
        script = std::move(loaded.actions);
    }
    // A screenshot alone implies offscreen, and --window turns that into a visible run; --headless
    // wins over --window.
    const bool offscreen = cl.headless || (cl.screenshot.has_value() && !cl.window);
    const bool scriptQuits = std::any_of(script.begin(), script.end(), [](const InputAction& a) {
        return a.kind == InputAction::Kind::Quit;
    });
    StopRule stop{cl.frames, cl.seconds, false};
    if (offscreen && cl.screenshotAt) {
        // A shot after the run's end would silently be some other frame.
        double ends = -1;
        if (cl.seconds) ends = *cl.seconds;
        if (cl.frames) {
            const double byFrames = static_cast<double>(*cl.frames) * kHeadlessFrame;
            // The loop stops at whichever limit comes first: --frames 600 is 10 s, so with
            // --seconds 5 the end is 5. A negative value means no limit has been seen yet.
            ends = ends < 0 ? byFrames : std::min(ends, byFrames);
        }
        // With --frames 60, --at 1 passes and --at 1.5 is refused. A Quit in the script is not
        // counted here; if it comes before --at, the shot is taken after the loop.
        if (ends >= 0 && *cl.screenshotAt > ends + kTimeSlack) {
            std::cerr << "lumenroad: --at " << *cl.screenshotAt << " is after the run ends ("
                      << ends << " s); give a longer --seconds or --frames\n";
            return kExitUsage;
        }
    }
    // Nothing else would end such a run by itself, so it must either get its end from --at or be
    // refused.
    if (offscreen && !stop.frames && !stop.seconds && !scriptQuits && cl.screenshot) {
        if (!cl.screenshotAt) {
            std::cerr << "lumenroad: --screenshot needs --at S, or a run length (--frames N, "
                         "--seconds S or an --input line 'AT quit') for its last frame\n";
            return kExitUsage;
        }
        stop.afterScreenshot = true;
    }

    const fs::path assets = engine::Files::AssetsRoot();
    std::string error;
    std::unique_ptr<engine::sdl::SdlBackend> backend;
    if (offscreen) {
        engine::sdl::OffscreenOptions options;
        options.width = kReferenceWidth;
        options.height = kReferenceHeight;
        options.assetsRoot = assets;
        backend = engine::sdl::CreateOffscreenBackend(options, error);
        if (!backend) {
            std::cerr << "lumenroad: cannot render offscreen: " << error << "\n";
            return kExitFailure;
        }
    } else {
        engine::sdl::WindowOptions options;
        options.width = kReferenceWidth;
        options.height = kReferenceHeight;
        if (cl.window) std::tie(options.windowWidth, options.windowHeight) = *cl.window;
        options.assetsRoot = assets;
        backend = engine::sdl::CreateWindowBackend(options, error);
        if (!backend) {
            std::cerr << "lumenroad: " << error
                      << ".\nRun with --headless to play without a window, for example:\n"
                         "  lumenroad --headless --seconds 10 --screenshot out.png --at 5\n";
            return kExitFailure;
        }
    }

    // The persistent-data folder: --data-dir, else SDL's pref path in a window. A headless
    // run without one keeps nothing (preferences in memory, no files), so the same
    // arguments always give the same run.
    std::optional<std::string> dataDir = cl.dataDir;
    if (dataDir) {
        if (!engine::Files::MakeDirs(*dataDir)) {
            std::cerr << "lumenroad: --data-dir '" << *dataDir << "' cannot be created\n";
            return kExitFailure;
        }
    } else if (offscreen) {
        dataDir = std::string();
    }
    engine::Application application;
    engine::sdl::FillApplication(application, dataDir);

    // Sound only in a window; headless runs (and machines without a sound card) play through
    // the silent device, which keeps the same timing.
    std::unique_ptr<engine::AudioDevice> audio;
    // Failing to open a device is not an error: audio stays null, is passed on as such, and the
    // run continues.
    if (!offscreen) {
        std::string why;
        audio = engine::sdl::CreateMixerAudioDevice(why);
        if (!audio) engine::Log::Warning("audio: no sound device (" + why + "); playing silently");
    }

    const std::uint32_t seed = ChooseSeed(cl);
    // Declared after the backend and the audio device: the engine goes first.
    engine::Engine engine(backend.get(), seed);
    // With --clock both kinds of run start at the given time. Without it a headless clock is set
    // once from the system's local time, and a window's is left alone.
    if (offscreen) {
        engine.clock().SetMode(engine::WallClock::Mode::Virtual);
        engine.clock().Set(cl.clock ? static_cast<double>(*cl.clock)
                                    : engine::WallClock::SystemLocalNow());
    } else if (cl.clock) {
        engine.clock().Set(static_cast<double>(*cl.clock));
    }
    engine::InstallFrameSystems(engine, audio.get());

    // The scene gets this object when it is built, and BuildDump reads the same one after the
    // loop.
    DumpProviders dump;
    AppContext context;
    context.commandLine = &cl;
    context.application = &application;
    context.dump = &dump;
    context.backend = backend.get();
    // Holds a reference to the local backend pointer, so it may be called only while RunApp is
    // running.
    context.saveScreenshot = [&backend](const fs::path& file, std::string& why) {
        return backend->SavePng(file, why);
    };
    context.headless = offscreen;
    context.seed = seed;
    context.assetsRoot = assets;
    engine::Log::Info("lumenroad " + application.version + ", seed " + std::to_string(seed) +
                      (offscreen ? ", headless" : ""));
    BuildGameScene(engine, context);

    InputScriptPlayer player(std::move(script),
                             [&backend](const engine::BackendEvent& e) { backend->Inject(e); });
    // Installed after the setup, so until here Ctrl+C still acts as the caller arranged.
    InterruptScope interrupts;
    bool shotTaken = false;
    int status = kExitOk;
    // Needs cl.screenshot to be set, which both callers test first. A failed save also counts as
    // taken, so the loop does not try again on every frame; the failure shows in the exit status.
    auto takeShot = [&] {
        std::string why;
        if (!backend->SavePng(*cl.screenshot, why)) {
            std::cerr << "lumenroad: --screenshot: " << why << "\n";
            status = kExitFailure;
        }
        shotTaken = true;
    };

    using Clock = std::chrono::steady_clock;
    auto lastFrame = Clock::now();
    auto nextFrame = lastFrame;
    while (!engine.quitRequested() && !interrupted && !application.quitRequested) {
        const double now = engine.time().unscaledTime;
        // Measured anew for each frame, so scripted positions follow a change of screen size.
        const engine::Vec2 scale{static_cast<float>(backend->screenWidth()) / kReferenceWidth,
                                 static_cast<float>(backend->screenHeight()) / kReferenceHeight};
        player.Apply(now, engine, scale);
        // A quit from the script takes effect here, without one more tick.
        if (engine.quitRequested()) break;

        if (offscreen) {
            engine.Tick(static_cast<float>(kHeadlessFrame));
        } else {
            const auto start = Clock::now();
            // Measured from start to start, so it includes the previous frame's work and its
            // sleep.
            const double dt = std::chrono::duration<double>(start - lastFrame).count();
            lastFrame = start;
            engine.Tick(static_cast<float>(std::max(dt, 0.0)));
            // Hold the target rate even where the display refreshes faster than it.
            const int fps = application.targetFrameRate > 0 ? application.targetFrameRate : 60;
            // Counted from the previous deadline rather than from now, so a late wake-up shortens
            // the next wait and the average rate holds. At 60 fps the step is about 16.7 ms.
            nextFrame += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / fps));
            const auto after = Clock::now();
            // A small delay is caught up by frames that do not sleep. After a 2 s stall that would
            // be about 120 frames in a rush, so the schedule restarts from now instead.
            if (nextFrame < after - std::chrono::milliseconds(100)) nextFrame = after;  // stalled
            std::this_thread::sleep_until(nextFrame);
        }

        // Read after the tick, so the shot and the limits below judge the frame that has just run.
        const double ran = engine.time().unscaledTime;
        if (cl.screenshot && cl.screenshotAt && !shotTaken &&
            ran >= *cl.screenshotAt - kTimeSlack) {
            takeShot();
            if (stop.afterScreenshot) break;
        }
        // Tested after the shot, so with --seconds 5 --at 5 the picture is still taken inside the
        // loop.
        if (stop.frames && engine.time().frameCount >= *stop.frames) break;
        if (stop.seconds && ran >= *stop.seconds - kTimeSlack) break;
    }
    if (interrupted) engine::Log::Info("interrupted; stopping");
    // However the run ended, the game hears it as the application quitting (it saves).
    engine.Quit();

    if (cl.screenshot && !shotTaken) {
        if (cl.screenshotAt) {
            engine::Log::Warning("screenshot: the run ended before --at; saving its last frame");
        }
        takeShot();
    }
    if (cl.dump) {
        std::string why;
        // Built after the quit, so it includes whatever the game changed on quitting. A failed
        // write only changes the status, as the run is already over.
        if (!WriteDump(*cl.dump, BuildDump(engine, seed, dump), why)) {
            std::cerr << "lumenroad: --dump: " << why << "\n";
            status = kExitFailure;
        }
    }
    return status;
}

}  // namespace lumen

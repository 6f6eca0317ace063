// The program as a platform drives it: Start opens the backend the command line asks for and
// builds the engine and the scene, each Frame runs one frame, Stop ends the run and writes
// the screenshot and the dump. The desktop loops over Frame; a platform that owns the loop
// (the browser, a phone) calls Frame from its own frame callback.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/cli.h"

namespace lumen {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // no display or assets, damaged data, a write failed
inline constexpr int kExitUsage = 2;    // a bad flag, value or --input line

class App {
  public:
    explicit App(CommandLine commandLine);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // False when there is nothing to run: --help and --gallery are done here, and a bad
    // argument, a missing display or an unusable data folder is written to stderr, naming
    // what to change. Stop() then returns the exit status.
    bool Start();

    // One frame: the input script's due actions, one engine tick (a fixed 1/60 s headless,
    // the real time since the last frame in a window), the screenshot when its time comes.
    // False once the run is over (quit, Ctrl+C, its length reached); call Stop() then.
    bool Frame();

    // Sleeps until the next frame is due at the target frame rate, in a window only. For
    // loops that are not paced by the platform.
    void WaitForNextFrame();

    // Ends the run however it stopped: the game hears the application quit (it saves), the
    // screenshot (the last frame, if --at never came) and the dump are written. Returns the
    // exit status; calling it again returns the same.
    int Stop();

    // Plays a scripted input (the --input format) from the next frame on, in place of any
    // before it; for platforms that hand a script over themselves (the browser's tests).
    void PlayInput(std::vector<InputAction> actions);

    // The --dump object of the run as it stands; null before Start.
    nlohmann::ordered_json Dump() const;

  private:
    struct Run;
    // Offscreen frames are built only when a screenshot may be taken after them.
    bool ShotMayFollow(double now) const;
    void TakeShot();
    CommandLine commandLine_;
    std::unique_ptr<Run> run_;
    int status_ = kExitOk;
    bool stopped_ = false;
};

}  // namespace lumen

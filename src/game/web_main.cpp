// The program in the browser: the page owns the loop. It starts the App with lumen_start,
// then calls lumen_frame (App::Frame) from requestAnimationFrame; the page's events reach
// the game through the web backend. For tests the page can play a scripted input on a fixed
// step, as `--headless --input` does, and read the dump at any time.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/app.h"
#include "game/cli.h"
#include "platform/core/log.h"

#define LUMEN_WEB_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

// The page runs one game; the exports below are its only way in.
struct WebGame {
    std::unique_ptr<lumen::App> app;
    std::string dumpText;
};
std::unique_ptr<WebGame> game;

}  // namespace

// Starts the game. seed: the random seed. clockSeconds: the local wall clock at start
// (seconds since 1970 in the page's time zone). fixedStep: 1/60 s a frame on a clock that
// moves only with the frames (tests). autoplay: the bot plays. 1 when it runs.
LUMEN_WEB_EXPORT(lumen_start)
int lumen_start(std::uint32_t seed, double clockSeconds, int fixedStep, int autoplay) {
    if (game) return 0;
    lumen::CommandLine commandLine;
    commandLine.seed = seed;
    commandLine.clock = static_cast<std::int64_t>(clockSeconds);
    commandLine.headless = fixedStep != 0;
    commandLine.autoplay = autoplay != 0;
    game = std::make_unique<WebGame>();
    game->app = std::make_unique<lumen::App>(std::move(commandLine));
    return game->app->Start() ? 1 : 0;
}

// Runs one frame; 0 once the game is over (it asked to quit), after it has stopped.
LUMEN_WEB_EXPORT(lumen_frame) int lumen_frame() {
    if (!game) return 0;
    if (game->app->Frame()) return 1;
    game->app->Stop();
    return 0;
}

// Memory the page fills before a call that takes text.
LUMEN_WEB_EXPORT(lumen_alloc) void* lumen_alloc(int bytes) {
    return std::malloc(static_cast<size_t>(bytes > 0 ? bytes : 1));
}
LUMEN_WEB_EXPORT(lumen_free) void lumen_free(void* p) {
    std::free(p);
}

// An input script (the --input format) played from the next frame. 1 when it parsed.
LUMEN_WEB_EXPORT(lumen_input_script) int lumen_input_script(const char* text, int bytes) {
    if (!game) return 0;
    lumen::InputScriptResult parsed =
        lumen::ParseInputScript(std::string_view(text, static_cast<size_t>(bytes)), "script");
    if (!parsed.ok()) {
        engine::Log::Error(parsed.error);
        return 0;
    }
    game->app->PlayInput(std::move(parsed.actions));
    return 1;
}

// The --dump object as JSON; lumen_dump_text points at it until the next call.
LUMEN_WEB_EXPORT(lumen_dump) int lumen_dump() {
    if (!game) return 0;
    game->dumpText = game->app->Dump().dump();
    return static_cast<int>(game->dumpText.size());
}
LUMEN_WEB_EXPORT(lumen_dump_text) const char* lumen_dump_text() {
    return game ? game->dumpText.c_str() : "";
}

// The program in the browser: the page owns the loop and calls in once a frame. It starts
// the game with lumen_start, then calls lumen_frame from requestAnimationFrame, and hands
// over pointer, key and visibility events as they come. For tests the page can run a
// scripted input on a fixed step, as `--headless --input` does, and read a dump.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/cli.h"
#include "game/dump.h"
#include "game/game_scene.h"
#include "game/input_script_player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/setup/frame_systems.h"
#include "platform/store/application.h"
#include "platform/store/files.h"
#include "platform/store/settings.h"
#include "platform/web/web_analytics.h"
#include "platform/web/web_application.h"
#include "platform/web/web_audio_device.h"
#include "platform/web/web_backend.h"

#define LUMEN_WEB_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace lumen {
namespace {

constexpr int kReferenceWidth = 720;
constexpr int kReferenceHeight = 1280;

// Everything one game in the page owns, in the order it is built; the engine goes first.
struct WebGame {
    CommandLine commandLine;
    engine::web::WebBackend backend{kReferenceWidth, kReferenceHeight};
    engine::web::WebAudioDevice audio;
    engine::Application application;
    engine::Settings settings;
    engine::Services services;
    DumpProviders dump;
    std::uint32_t seed = 0;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<InputScriptPlayer> script;
    std::string dumpText;
};

// The page holds one game; the exports below are its only way in.
std::unique_ptr<WebGame> game;

}  // namespace
}  // namespace lumen

using lumen::game;

// Starts the game. seed: the random seed. clockSeconds: the local wall clock at start
// (seconds since 1970, the page's time zone). fixedStep: frames advance the clock by the
// frame's dt only (tests), not by the real time. autoplay: the bot plays.
LUMEN_WEB_EXPORT(lumen_start)
int lumen_start(std::uint32_t seed, double clockSeconds, int fixedStep, int autoplay) {
    if (game) return 0;
    game = std::make_unique<lumen::WebGame>();
    lumen::WebGame& g = *game;
    g.seed = seed;
    g.commandLine.seed = seed;
    g.commandLine.autoplay = autoplay != 0;
    engine::web::FillApplication(g.application);

    const std::filesystem::path assets = engine::Files::AssetsRoot();
    g.settings = engine::Settings::Load(assets / engine::Settings::kFileName,
                                        g.application.persistentDataPath);
    g.services = engine::Services::Desktop(g.settings, {});
    g.engine = std::make_unique<engine::Engine>(&g.backend, seed);
    engine::Engine& e = *g.engine;
    e.clock().SetMode(fixedStep ? engine::WallClock::Mode::Virtual
                                : engine::WallClock::Mode::System);
    e.clock().Set(clockSeconds);
    engine::Engine* running = g.engine.get();
    g.services.analytics = std::make_unique<engine::web::ConsoleAnalytics>(
        [running] { return running->clock().Now(); });
    engine::InstallFrameSystems(e, &g.audio);

    lumen::AppContext context;
    context.commandLine = &g.commandLine;
    context.application = &g.application;
    context.dump = &g.dump;
    context.backend = &g.backend;
    context.headless = fixedStep != 0;
    context.seed = seed;
    context.assetsRoot = assets;
    context.settings = &g.settings;
    context.services = &g.services;
    engine::Log::Info("lumenroad " + g.application.version + " in the browser, seed " +
                      std::to_string(seed));
    lumen::BuildGameScene(e, context);
    return 1;
}

// Runs one frame of `dt` real seconds. 0 once the game has asked to quit.
LUMEN_WEB_EXPORT(lumen_frame) int lumen_frame(double dt) {
    if (!game) return 0;
    engine::Engine& e = *game->engine;
    if (game->script) game->script->Apply(e.time().unscaledTime, e);
    if (e.quitRequested() || game->application.quitRequested) return 0;
    e.Tick(static_cast<float>(dt > 0 ? dt : 0));
    return e.quitRequested() || game->application.quitRequested ? 0 : 1;
}

// kind: 0 down, 1 up, 2 move; x, y in pixels of the 720 x 1280 screen, origin bottom-left.
LUMEN_WEB_EXPORT(lumen_pointer) void lumen_pointer(int kind, int id, float x, float y) {
    if (!game) return;
    using Kind = engine::BackendEvent::Kind;
    engine::BackendEvent event{kind == 0 ? Kind::PointerDown
                                         : (kind == 1 ? Kind::PointerUp : Kind::PointerMove)};
    event.pointerId = id;
    event.x = x;
    event.y = y;
    game->backend.Push(event);
}

LUMEN_WEB_EXPORT(lumen_key) void lumen_key(int down, int key) {
    if (!game) return;
    engine::BackendEvent event{down ? engine::BackendEvent::Kind::KeyDown
                                    : engine::BackendEvent::Kind::KeyUp};
    event.key = key;
    game->backend.Push(event);
}

// The page went to the background (0) or came back (1); the game saves on the way out.
LUMEN_WEB_EXPORT(lumen_visibility) void lumen_visibility(int visible) {
    if (!game) return;
    game->backend.Push(engine::BackendEvent{visible ? engine::BackendEvent::Kind::Resume
                                                    : engine::BackendEvent::Kind::Pause});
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
    lumen::WebGame* g = game.get();
    g->script = std::make_unique<lumen::InputScriptPlayer>(
        std::move(parsed.actions), [g](const engine::BackendEvent& e) { g->backend.Push(e); });
    return 1;
}

// The --dump object as JSON; lumen_dump_text points at it until the next call.
LUMEN_WEB_EXPORT(lumen_dump) int lumen_dump() {
    if (!game) return 0;
    game->dumpText = lumen::BuildDump(*game->engine, game->seed, game->dump).dump();
    return static_cast<int>(game->dumpText.size());
}
LUMEN_WEB_EXPORT(lumen_dump_text) const char* lumen_dump_text() {
    return game ? game->dumpText.c_str() : "";
}

// The page is closing: the game hears it as quitting (it saves).
LUMEN_WEB_EXPORT(lumen_stop) void lumen_stop() {
    if (game && game->engine) game->engine->Quit();
}

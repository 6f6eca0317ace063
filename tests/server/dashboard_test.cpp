// The studio's page in a real browser: the level funnel drawn from bot players' uploads.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "e2e/run_lumenroad.h"
#include "store_param.h"

namespace lumen::server::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Runs the command through the shell and returns its stdout; stderr is not captured and goes where
// the test's own does. `status` becomes the exit code, or -1 when the command could not be started
// or was ended by a signal.
std::string Output(const std::string& command, int* status) {
    FILE* p = popen(command.c_str(), "r");
    std::string text;
    char buf[512];
    while (p && std::fgets(buf, sizeof buf, p)) text += buf;
    const int raw = p ? pclose(p) : -1;
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return text;
}

struct Rgb {
    int r, g, b;
};

// Pixels of the screenshot inside the box within `tolerance` of the colour.
int CountNear(SDL_Surface* shot, const Json& box, Rgb c, int tolerance = 24) {
    int n = 0;
    // The box is in screenshot pixels, with x and y not negative. Its right and bottom edges are
    // cut to the surface, so a funnel taller than the picture does not read past the last row.
    const int x0 = box["x"].get<int>(), y0 = box["y"].get<int>();
    const int x1 = std::min(shot->w, x0 + box["width"].get<int>());
    const int y1 = std::min(shot->h, y0 + box["height"].get<int>());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Four bytes per pixel holds because the caller converts to RGBA32 first. Rows are
            // stepped by pitch, as SDL may pad them.
            const auto* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
            Uint8 r, g, b, a;
            SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), shot->format, &r, &g, &b, &a);
            // The comparison adds 0 or 1. It is strict, so at tolerance 24 a red of 37 matches 14
            // to 60.
            n += std::abs(r - c.r) < tolerance && std::abs(g - c.g) < tolerance &&
                 std::abs(b - c.b) < tolerance;
        }
    }
    return n;
}

TEST(Dashboard, TheFunnelDrawsAfterBotPlayersUploaded) {
    ASSERT_TRUE(fs::exists("/usr/bin/chromium") &&
                fs::exists("tools/browser/node_modules/puppeteer-core"))
        << "Chromium or puppeteer-core is missing: run scripts/install-deps";
    TempDir dir;
    // The unnamed stream closes at the end of this statement, so the token is on disk before the
    // server starts.
    std::ofstream(dir.path / "token") << "studio-token";
    ServerProcess server({"--db", (dir.path / "store.sqlite").string(), "--admin-token-file",
                          (dir.path / "token").string()});
    ASSERT_TRUE(server.up());

    // Three bots of different stamina, side by side.
    std::vector<std::thread> bots;
    for (int seconds : {10, 45, 90}) {
        // `seconds` is captured by value because the loop moves on while the thread runs; the
        // references hold because the bots are joined below.
        bots.emplace_back([&, seconds] {
            const fs::path home = dir.path / ("bot" + std::to_string(seconds));
            fs::create_directories(home);
            e2e::RunResult run =
                e2e::RunLumenroad({"--headless", "--autoplay", "--seconds", std::to_string(seconds),
                                   "--data-dir", home.string()},
                                  home, {"LUMENROAD_SERVER_URL=" + server.base()});
            EXPECT_EQ(run.status, 0) << run.err;
        });
    }
    for (auto& b : bots) b.join();

    const fs::path shot = dir.path / "dashboard.png";
    int status = 0;
    const std::string out = Output("node tests/server/dashboard_shot.js '" + server.base() +
                                       "/dashboard/index.html' studio-token " + shot.string(),
                                   &status);
    ASSERT_EQ(status, 0) << out;
    // Skips anything printed before the JSON object.
    const Json result = Json::parse(out.substr(out.find('{')));
    EXPECT_TRUE(result["failed"].empty()) << "every request stays on this server: " << out;
    // The folder goes away with the test, so a copy is the way to look at the picture afterwards.
    if (const char* keep = std::getenv("LUMEN_DASHBOARD_SHOT"))
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // The funnel's bars: "reached" in blue, "completed" in green, both well visible.
    const int reached = CountNear(rgba, result["funnel"], {0x25, 0x63, 0xeb});
    // No pixel counts for both colours: the green channel must lie in 76 to 122 for blue and in
    // 140 to 186 for green.
    const int completed = CountNear(rgba, result["funnel"], {0x16, 0xa3, 0x4a});
    SDL_FreeSurface(rgba);
    EXPECT_GT(reached, 2000);
    EXPECT_GT(completed, 500);
    EXPECT_GT(reached, completed) << "fewer players complete a level than reach it";
}

}  // namespace
}  // namespace lumen::server::test

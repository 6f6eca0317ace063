#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "game/app.h"
#include "game/cli.h"
#include "platform/core/assets_folder.h"
#include "platform/core/log.h"
#include "platform/sdl/assets_location.h"

#if defined(__SANITIZE_ADDRESS__)
#define LUMEN_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMEN_LEAK_CHECKED 1
#endif
#endif

#ifdef LUMEN_LEAK_CHECKED
#include "lumen_lsan_suppressions.h"

extern "C" const char* __lsan_default_suppressions() {
    return kLsanSuppressions;
}

// The leak check runs after SDL has unloaded the X11 and GL driver libraries it opened; what
// they still held then looks leaked and cannot even be named by library. Keeping every
// library loaded to the end lets the check see their memory as still in use. Leak-checked
// builds only.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

namespace {

// The log level and the assets folder, before anything is logged or loaded. An exit status
// when the program must stop here.
std::optional<int> PrepareDesktopRun(const lumen::CommandLine& cl) {
    std::string warning;
    const auto fromEnvironment =
        lumen::LogLevelFromEnvironment(std::getenv("LUMENROAD_LOG_LEVEL"), warning);
    engine::Log::SetLevel(cl.logLevel.value_or(fromEnvironment.value_or(engine::LogLevel::Info)));
    if (!warning.empty()) engine::Log::Warning(warning);

    std::string error;
    const auto assets = engine::sdl::FindAssetsFolder(cl.assetsDir, error);
    if (!assets) {
        std::cerr << "lumenroad: " << error << "\n";
        return cl.assetsDir ? lumen::kExitUsage : lumen::kExitFailure;
    }
    engine::SetAssetsFolder(*assets);
    engine::Log::Debug("assets: " + assets->string());
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const lumen::CommandLineResult parsed = lumen::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::cerr << "lumenroad: " << parsed.error << "\n";
        return lumen::kExitUsage;
    }
    const lumen::CommandLine& cl = parsed.commandLine;
    if (cl.help) {
        std::cout << lumen::UsageText();
        return lumen::kExitOk;
    }
    if (cl.version) {
        std::cout << lumen::VersionText();
        return lumen::kExitOk;
    }
    if (const std::string error = lumen::CheckCommandLineFiles(cl); !error.empty()) {
        std::cerr << "lumenroad: " << error << "\n";
        return lumen::kExitUsage;
    }
    if (auto status = PrepareDesktopRun(cl)) return *status;
    lumen::App app(cl);
    if (app.Start())
        while (app.Frame()) app.WaitForNextFrame();
    return app.Stop();
}

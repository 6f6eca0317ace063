// Any text as an --input script, and any bytes as a command line (arguments split at NUL):
// each gives actions or an error, never a crash; what it accepts is what the game can play.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    const lumen::InputScriptResult script = lumen::ParseInputScript(text, "fuzz.txt");
    if (script.ok() == !script.error.empty()) __builtin_trap();
    if (!script.ok() && !script.actions.empty()) __builtin_trap();  // an error plays nothing
    double last = 0;
    for (const lumen::InputAction& a : script.actions) {
        if (!std::isfinite(a.at) || a.at < 0 || a.at < last) __builtin_trap();  // in time order
        last = a.at;
        if (!std::isfinite(a.x) || !std::isfinite(a.y) ||
            std::fabs(a.x) > lumen::kMaxScriptCoordinate ||
            std::fabs(a.y) > lumen::kMaxScriptCoordinate)
            __builtin_trap();
        if (!std::isfinite(a.shift) || std::fabs(a.shift) > lumen::kMaxClockShift) __builtin_trap();
    }

    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\0') {
            args.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    const lumen::CommandLineResult cl = lumen::ParseCommandLine(args);
    if (cl.ok()) {
        const lumen::CommandLine& c = cl.commandLine;
        if (c.frames && *c.frames < 1) __builtin_trap();
        if (c.seconds && !(std::isfinite(*c.seconds) && *c.seconds > 0)) __builtin_trap();
        if (c.clock && *c.clock < 0) __builtin_trap();
        if (c.screenshotAt && !c.screenshot) __builtin_trap();
    }
    // A clock text that parses is a real second from 1970 on.
    if (auto clock = lumen::ParseClock(text); clock && *clock < 0) __builtin_trap();
    return 0;
}

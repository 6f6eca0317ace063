#include <iostream>
#include <string>
#include <vector>

#include "game/app.h"
#include "game/cli.h"

// With a window, SDL opens the desktop's message bus, and libdbus keeps a buffer for the life
// of the process; leak-checking builds should not fail over it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const lumen::CommandLineResult parsed = lumen::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::cerr << "lumenroad: " << parsed.error << "\n";
        return lumen::kExitUsage;
    }
    lumen::App app(parsed.commandLine);
    if (app.Start())
        while (app.Frame()) app.WaitForNextFrame();
    return app.Stop();
}

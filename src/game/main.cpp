#include <iostream>
#include <string>
#include <vector>

#include "game/app_runner.h"
#include "game/cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const lumen::CommandLineResult parsed = lumen::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::cerr << "lumenroad: " << parsed.error << "\n";
        return lumen::kExitUsage;
    }
    return lumen::RunApp(parsed.commandLine);
}

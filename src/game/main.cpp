#include <iostream>
#include <string>
#include <vector>

#include "game/cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = lumen::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::cerr << "lumenroad: " << parsed.error << "\n";
        return 2;
    }
    std::cout << lumen::UsageText();
    return 0;
}

// The program: picks the backend the command line asks for, builds the engine and the
// scene, runs frames until something stops the run, and writes the screenshot and the dump.
#pragma once

#include "game/cli.h"

namespace lumen {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure =
    1;                                // no display or assets, damaged game data, a file not written
inline constexpr int kExitUsage = 2;  // a bad flag, value or --input line

// Runs the game as `commandLine` says and returns the process exit status. Errors are
// written to stderr, each naming what to change.
int RunApp(const CommandLine& commandLine);

}  // namespace lumen

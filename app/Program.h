#pragma once
// Runs the game as the command line asks: reads the settings and the input script, opens a game
// session in a window or headless, plugs in the parts the options ask for (autoplay, checks,
// screenshot, state file, time limit) and runs it. Returns the process exit code.

#include "app/CommandLine.h"
#include "app/GameSession.h"

namespace app {

int runProgram(const Options& options);

}  // namespace app

#pragma once
// Runs the game as the command line asks: builds the assets and services,
// opens the window (or the headless backend), loads the first scene and steps
// frames until it is time to stop. Returns the process exit code.

#include "app/CommandLine.h"

namespace app {

int runProgram(const Options& options);

}  // namespace app

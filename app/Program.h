#pragma once
// Runs the game as the command line asks: builds the assets and services,
// opens the window (or the headless backend), loads the first scene and steps
// frames until it is time to stop. Returns the process exit code.

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

namespace platform {
class Engine;
class Preferences;
}  // namespace platform

namespace app {

int runProgram(const Options& options);

// The observable state that --dump-state writes (without "hands", which the program's hand log
// adds): the scene, game time, frames, the table's state and the preference store.
nlohmann::json observableState(const platform::Engine& engine,
                               const platform::Preferences& preferences);

}  // namespace app

#pragma once
// The window's size and position, remembered between runs in a file of its own ("window.json" in
// the per-user data folder), apart from the preference store: losing it costs only the default
// size. A bad file gets one message and is treated as absent.
//
//   {"width": 1280, "height": 720, "x": 200, "y": 120}     x and y are optional (not every window
//                                                          system tells a window where it is)

#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace app {

struct WindowPlacement {
  int width = 0;
  int height = 0;
  // Both or neither.
  std::optional<int> x;
  std::optional<int> y;
};

struct WindowPlacementLoad {
  // None when the file is missing or unusable.
  std::optional<WindowPlacement> placement;
  // Why an existing file was not used ("" when it was, or when there is none).
  std::string problem;
};

WindowPlacementLoad loadWindowPlacement(const std::filesystem::path& file);
// Returns "" or why the file could not be written. Each side is saved within the bounds the
// file is read with.
std::string saveWindowPlacement(const std::filesystem::path& file,
                                const WindowPlacement& placement);

// The first window: the size of --size, else of the settings file (`settingsGiveSize`), else the
// remembered one, else the default in `options`, raised to the readable minimum (480x360, 360x480
// upright) whichever gave it; the remembered place whatever the size. The backend then fits it to
// the display (platform::fitWithin), never below that minimum.
WindowPlacement firstWindow(const Options& options, bool settingsGiveSize,
                            const std::optional<WindowPlacement>& remembered);

}  // namespace app

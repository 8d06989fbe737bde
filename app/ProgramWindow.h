#pragma once
// The program's window: the SDL backend opened at the remembered (or asked for) size and place,
// the system browser, and the per-user data folder. A build without SDL has no window: open()
// says so, and the program plays headless only.

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSession.h"

namespace platform {
class AudioMixer;
class SdlBackend;
}  // namespace platform

namespace app {

// This build has the window backend (without it, a window request exits with code 2).
bool hasWindowSupport();

// The per-user data folder ("" when there is none, or no window support).
std::string dataFolder();

class ProgramWindow : public SessionScreen {
 public:
  // A window of the size of --size, else of the settings file (`settingsGiveSize`), else the one
  // remembered from the last run. nullptr and `error` set when no window can be opened.
  static std::unique_ptr<ProgramWindow> open(const Options& options, bool settingsGiveSize,
                                             platform::AudioMixer& mixer, std::string& error);
  // A window already opened, whose size and place are not remembered (the benchmarks').
  static std::unique_ptr<ProgramWindow> around(std::unique_ptr<platform::SdlBackend> window);
  // Remembers the window's size and place for the next run.
  ~ProgramWindow() override = default;

  bool showsFrames() const override { return true; }
};

}  // namespace app

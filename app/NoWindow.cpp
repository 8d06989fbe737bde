// The program without the window backend: it plays headless only.

#include "app/ProgramWindow.h"

namespace app {

bool hasWindowSupport() { return false; }

std::string dataFolder() { return {}; }

std::unique_ptr<ProgramWindow> ProgramWindow::open(const Options&, bool, platform::AudioMixer&,
                                                   std::string& error) {
  error = "this build has no window support";
  return nullptr;
}

}  // namespace app

/*
 * Puts an SDL window behind the session's screen interface and carries its size and place from one
 * run to the next. open reads the remembered placement from the data folder, lets firstWindow
 * weigh it against the options and the settings file, and gives the file's path to the window
 * object, whose destructor writes the placement back. An empty path turns that writing off, which
 * is how around wraps a window without remembering it.
 */
#include "app/ProgramWindow.h"

#include <filesystem>
#include <iostream>

#include "app/WindowPlacement.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlBackend.h"

namespace app {

namespace {

class SdlProgramWindow : public ProgramWindow {
 public:
  SdlProgramWindow(std::unique_ptr<platform::SdlBackend> window,
                   std::filesystem::path placementFile)
      : window(std::move(window)), placementFile(std::move(placementFile)) {}

  ~SdlProgramWindow() override {
    platform::debugLog("gin-rummy: " + std::to_string(window->framesPresented()) +
                       " frames presented");
    // Read in the destructor's body, while the SDL window still exists: members are destroyed only
    // after it.
    const platform::SdlBackend::Placement now = window->placement();
    // A run that ends in fullscreen leaves the file as it was, so the fullscreen size does not
    // replace the remembered one.
    if (placementFile.empty() || now.fullscreen) {
      return;
    }
    if (const std::string problem =
            saveWindowPlacement(placementFile, {now.width, now.height, now.x, now.y});
        !problem.empty()) {
      std::cerr << "gin-rummy: " << problem << '\n';
    }
  }

  platform::Backend& backend() override { return *window; }
  platform::UrlOpener& browser() override { return urls; }
  void setFrameBuilder(std::function<void(platform::Engine&, platform::DrawList&)> build) override {
    window->buildFrame = std::move(build);
  }
  bool quitRequested() const override { return window->quitRequested(); }

 private:
  std::unique_ptr<platform::SdlBackend> window;
  std::filesystem::path placementFile;
  platform::SdlUrlOpener urls;
};

}  // namespace

bool hasWindowSupport() { return true; }

std::string dataFolder() { return platform::SdlBackend::dataFolder(); }

std::unique_ptr<ProgramWindow> ProgramWindow::around(std::unique_ptr<platform::SdlBackend> window) {
  return std::make_unique<SdlProgramWindow>(std::move(window), std::filesystem::path());
}

std::unique_ptr<ProgramWindow> ProgramWindow::open(const Options& options, bool settingsGiveSize,
                                                   platform::AudioMixer& mixer,
                                                   std::string& error) {
  std::filesystem::path placementFile;
  std::optional<WindowPlacement> remembered;
  // Without a data folder the path stays empty and nothing is remembered, neither read here nor
  // saved at the end.
  if (const std::string folder = dataFolder(); !folder.empty()) {
    placementFile = std::filesystem::path(folder) / "window.json";
    WindowPlacementLoad load = loadWindowPlacement(placementFile);
    // A placement file with a problem is reported but does not stop the window from opening.
    if (!load.problem.empty()) {
      std::cerr << "gin-rummy: " << load.problem << '\n';
    }
    remembered = load.placement;
  }
  const WindowPlacement first = firstWindow(options, settingsGiveSize, remembered);
  platform::SdlBackend::Options windowOptions;
  windowOptions.width = first.width;
  windowOptions.height = first.height;
  windowOptions.x = first.x;
  windowOptions.y = first.y;
  windowOptions.fullscreen = options.fullscreen;
  std::unique_ptr<platform::SdlBackend> window =
      platform::SdlBackend::open(windowOptions, &mixer, error);
  if (!window) {
    return nullptr;
  }
  // A missing sound device is no failure, unlike a missing window: the run goes on silently.
  if (!window->soundDevice()) {
    std::cerr << "gin-rummy: no sound device found; playing without sound\n";
  }
  return std::make_unique<SdlProgramWindow>(std::move(window), std::move(placementFile));
}

}  // namespace app

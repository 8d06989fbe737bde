// One frame of the gallery (every picture of the game on screen) drawn by the window backend:
// draw list built from the scene, then executed by SDL's renderer where there is a GPU, by the
// game's software renderer into the window's surface where there is none (drawn whole here).
// Runs under whatever video driver SDL picks; set SDL_VIDEODRIVER=dummy (or offscreen) to measure
// without a display. Every frame is drawn and presented (the backend would otherwise skip a frame
// that shows nothing new), and none waits for the display's pace.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "app/ProgramWindow.h"
#include "content/Assets.h"
#include "content/scene/GalleryScene.h"
#include "platform/sdl/SdlBackend.h"

namespace {

void BM_SdlGalleryFrame(benchmark::State& state) {
  static const auto assets = std::make_shared<const content::Assets>(content::buildAssets());
  platform::SdlBackend* window = nullptr;
  std::string error;
  app::SessionSetup setup;
  setup.assets = assets;
  const auto session = app::GameSession::open(
      std::move(setup),
      [&window](platform::AudioMixer&, std::string& why) -> std::unique_ptr<app::SessionScreen> {
        platform::SdlBackend::Options options;
        options.vsync = false;
        options.capFrameRate = false;
        auto opened = platform::SdlBackend::open(options, nullptr, why);
        window = opened.get();
        return opened ? app::ProgramWindow::around(std::move(opened)) : nullptr;
      },
      error);
  if (!session) {
    state.SkipWithError(error.c_str());
    return;
  }
  session->start(content::kGallerySceneName);
  session->step();  // uploads every picture once
  for (auto _ : state) {
    window->requestRedraw();
    session->step();
  }
}
BENCHMARK(BM_SdlGalleryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// One frame of the gallery (every picture of the game on screen) drawn by the SDL renderer:
// draw list built from the scene, then executed by SDL. Runs under whatever video driver SDL
// picks; set SDL_VIDEODRIVER=dummy (or offscreen) to measure without a display. Every frame is
// drawn and presented (the backend would otherwise skip a frame that shows nothing new), and
// none waits for the display's pace.

#include <benchmark/benchmark.h>

#include "content/Assets.h"
#include "content/scene/GalleryScene.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/text/TextRenderer.h"

namespace {

void BM_SdlGalleryFrame(benchmark::State& state) {
  static const content::Assets assets = content::buildAssets();
  platform::SdlBackend::Options options;
  options.vsync = false;
  options.capFrameRate = false;
  std::string error;
  auto backend = platform::SdlBackend::open(options, nullptr, error);
  if (!backend) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::TextRenderer text;
  backend->buildFrame = [&](platform::Engine& e, platform::DrawList& list) {
    platform::buildDrawList(e, text, list);
  };
  platform::Engine engine(*backend);
  content::registerGalleryScene(engine, assets);
  engine.loadScene(content::kGallerySceneName);
  engine.step();  // uploads every picture once
  for (auto _ : state) {
    backend->requestRedraw();
    engine.step();
  }
}
BENCHMARK(BM_SdlGalleryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

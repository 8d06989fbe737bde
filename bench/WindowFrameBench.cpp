// The frames of the deal as a window without a GPU draws them: the game's table at 1920 x 1080,
// seed 1, from 0.5 to 2.5 s of game time. Each iteration draws all 120 frames in turn, either whole
// (what SDL's software renderer did, in the game's own renderer) or only where each changed
// (DirtyRegion and SoftwareRenderer::redraw, as SdlSurfaceRenderer does). The counters give the
// pixels a frame draws again.
// Run: gin-bench --benchmark_filter=DealFrames

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameSession.h"
#include "content/Assets.h"
#include "content/scene/GameScene.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/DirtyRegion.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/software/SoftwareRenderer.h"

namespace {

using namespace platform;

struct Deal {
  std::unique_ptr<app::GameSession> session = [] {
    app::SessionSetup setup;
    setup.preferences = std::make_unique<Preferences>();
    setup.preferences->setInt("noMusic", 1);
    setup.seed = 1u;
    return app::GameSession::headless(std::move(setup), {1920, 1080});
  }();
  std::vector<DrawList> frames;

  Deal() {
    session->start(game::kGameSceneName);
    DrawList list;
    while (session->engine().time() < 2.5) {
      session->step();
      if (session->engine().time() >= 0.5) {
        buildDrawList(session->engine(), session->text(), list);
        frames.push_back(list);
      }
    }
  }
};

Deal& deal() {
  static Deal made;
  return made;
}

void BM_DealFramesWhole(benchmark::State& state) {
  const Deal& frames = deal();
  SoftwareRenderer renderer;
  for (auto _ : state) {
    for (const DrawList& list : frames.frames) {
      benchmark::DoNotOptimize(renderer.render(list).rgba.data());
    }
  }
  state.counters["frames"] = static_cast<double>(frames.frames.size());
  state.counters["pixels_per_frame"] = 1920.0 * 1080.0;
}
BENCHMARK(BM_DealFramesWhole)->Unit(benchmark::kMillisecond);

void BM_DealFramesChanged(benchmark::State& state) {
  const Deal& frames = deal();
  SoftwareRenderer renderer;
  DirtyRegion region;
  std::vector<PixelRect> changed;
  std::vector<PixelRect> drawn;
  double pixels = 0.0;
  for (auto _ : state) {
    ShownFrame shown;
    for (const DrawList& list : frames.frames) {
      if (!region.find(shown, list, changed)) {
        changed.clear();
      }
      renderer.redraw(list, changed, drawn);
      shown.remember(list);
      for (const PixelRect& r : drawn) {
        pixels += static_cast<double>(r.w) * r.h;
      }
    }
  }
  state.counters["frames"] = static_cast<double>(frames.frames.size());
  state.counters["pixels_per_frame"] =
      pixels / static_cast<double>(state.iterations() * frames.frames.size());
}
BENCHMARK(BM_DealFramesChanged)->Unit(benchmark::kMillisecond);

}  // namespace

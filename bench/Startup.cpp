// What the program does before its first frame: every picture, the sound effects and the song
// that plays first.

#include <benchmark/benchmark.h>

#include "content/Assets.h"

namespace {

void BM_BuildAllAssets(benchmark::State& state) {
  for (auto _ : state) {
    content::Assets assets = content::buildAssets();
    benchmark::DoNotOptimize(assets.art.cardFaces.data());
  }
}
BENCHMARK(BM_BuildAllAssets)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

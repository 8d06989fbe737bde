// Building the sound at start: the six effects and the songs, together and apart.

#include <benchmark/benchmark.h>

#include "content/audio/Songs.h"
#include "content/audio/SoundEffects.h"

namespace {

void BM_BuildAllAudio(benchmark::State& state) {
  for (auto _ : state) {
    auto effects = content::buildSoundEffects();
    auto songs = content::buildSongs();
    benchmark::DoNotOptimize(effects.data());
    benchmark::DoNotOptimize(songs.data());
  }
}
BENCHMARK(BM_BuildAllAudio)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildSoundEffects(benchmark::State& state) {
  for (auto _ : state) {
    auto effects = content::buildSoundEffects();
    benchmark::DoNotOptimize(effects.data());
  }
}
BENCHMARK(BM_BuildSoundEffects)->Unit(benchmark::kMillisecond);

void BM_BuildSongs(benchmark::State& state) {
  for (auto _ : state) {
    auto songs = content::buildSongs();
    benchmark::DoNotOptimize(songs.data());
  }
}
BENCHMARK(BM_BuildSongs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

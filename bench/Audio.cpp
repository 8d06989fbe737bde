// Building the sound: the effects at start, a song's block as the mixer asks for it (1,024 frames,
// the sound device's buffer), a whole song, and the master stage on a block.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/audio/Arranger.h"
#include "content/audio/Master.h"
#include "content/audio/Songs.h"
#include "content/audio/SoundEffects.h"
#include "platform/audio/MasterStage.h"

namespace {

constexpr std::size_t kBlockFrames = 1024;

void BM_BuildSoundEffects(benchmark::State& state) {
  for (auto _ : state) {
    auto effects = content::buildSoundEffects();
    benchmark::DoNotOptimize(effects.data());
  }
}
BENCHMARK(BM_BuildSoundEffects)->Unit(benchmark::kMillisecond);

// One block of a song as the sound device's thread makes it, averaged over the whole song (a block
// where many notes start costs more than one where they ring on); the song starts again at its end.
void BM_SongBlock(benchmark::State& state) {
  const auto plans = content::songPlans();
  const auto& plan = plans.at(static_cast<std::size_t>(state.range(0)));
  auto stream = std::make_unique<content::SongStream>(plan);
  std::vector<float> block(2 * kBlockFrames);
  std::size_t at = 0;
  for (auto _ : state) {
    if (at >= stream->frames()) {
      state.PauseTiming();
      stream = std::make_unique<content::SongStream>(plan);
      at = 0;
      state.ResumeTiming();
    }
    stream->read(block);
    benchmark::DoNotOptimize(block.data());
    at += kBlockFrames;
  }
  state.SetLabel(plan.name);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBlockFrames));
}
BENCHMARK(BM_SongBlock)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// A whole song at once, in the device's blocks: what a song costs over its length.
void BM_RenderOneSong(benchmark::State& state) {
  const auto plans = content::songPlans();
  const auto& plan = plans.at(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto song = content::renderSongSamples(plan, kBlockFrames);
    benchmark::DoNotOptimize(song.data());
  }
  state.SetLabel(plan.name);
}
BENCHMARK(BM_RenderOneSong)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_MasterStageBlock(benchmark::State& state) {
  platform::MasterStage master(content::kGameMaster, 44100);
  std::vector<float> block(2 * kBlockFrames);
  for (std::size_t i = 0; i < block.size(); ++i)
    block[i] = static_cast<float>(i % 200) / 200.0f - 0.5f;  // loud enough to be limited
  const std::vector<float> input = block;
  for (auto _ : state) {
    std::copy(input.begin(), input.end(), block.begin());
    master.process(block);
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(BM_MasterStageBlock)->Unit(benchmark::kMicrosecond);

}  // namespace

// Building the sound: the six effects at start, one song as the song book renders it, and all
// songs at once.

#include <benchmark/benchmark.h>

#include "content/audio/Arranger.h"
#include "content/audio/SongBook.h"
#include "content/audio/Songs.h"
#include "content/audio/SoundEffects.h"

namespace {

void BM_BuildSoundEffects(benchmark::State& state) {
  for (auto _ : state) {
    auto effects = content::buildSoundEffects();
    benchmark::DoNotOptimize(effects.data());
  }
}
BENCHMARK(BM_BuildSoundEffects)->Unit(benchmark::kMillisecond);

// The longest wait a song can cause: a song asked for before its render ahead is done (the first
// one's render starts a second before it plays).
void BM_RenderOneSong(benchmark::State& state) {
  const auto plans = content::songPlans();
  const auto& plan = plans.at(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    auto song = content::renderSong(plan);
    benchmark::DoNotOptimize(song.samples.data());
  }
  state.SetLabel(plan.name);
}
BENCHMARK(BM_RenderOneSong)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Taking each song in turn from a song book: the next is under way while the one taken plays.
void BM_SongBookInTurn(benchmark::State& state) {
  for (auto _ : state) {
    content::SongBook book;
    for (std::size_t i = 0; i < book.count(); ++i) benchmark::DoNotOptimize(book.song(i).get());
  }
}
BENCHMARK(BM_SongBookInTurn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildSongs(benchmark::State& state) {
  for (auto _ : state) {
    auto songs = content::buildSongs();
    benchmark::DoNotOptimize(songs.data());
  }
}
BENCHMARK(BM_BuildSongs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

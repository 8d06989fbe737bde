// Whole hands on the real game, headless at the 1/60 s frame step with nothing drawn or heard, the
// main player's side played by the greedy autoplay through the pointer (as `simulate` plays them);
// and the time of the busiest frames of a hand: the one in which the deal's last card lands (the
// first-card offer opens, both hands are evaluated and the main player's is laid out) and the one
// that lays the hand out after a knock (all cards shown, meld rows, lay-offs, both deadwood
// counts). Run: gin-bench --benchmark_filter='Hands|BusiestFrame'

#include <algorithm>
#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "app/HandLog.h"
#include "content/Assets.h"
#include "game/gameManagerScript.h"
#include "game/scoring/HandResult.h"
#include "platform/scene/SceneObject.h"
#include "tools/simulate/Simulation.h"

namespace {

const content::Assets& assets() {
  static const content::Assets built = content::buildAssets();
  return built;
}

const simulate::Policy kGreedy{app::AutoplayPolicy::Greedy, 0, "greedy"};

// One hand per iteration, the games going on from hand to hand and match to match.
void BM_HeadlessHands(benchmark::State& state) {
  simulate::HeadlessGame game(assets(), kGreedy, 7u, 5);
  std::int64_t frames = 0;
  for (auto _ : state) {
    const int before = game.hands().size();
    while (game.hands().size() == before) {
      game.step();
      ++frames;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["frames_per_hand"] =
      benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HeadlessHands)->Unit(benchmark::kMillisecond)->MinTime(2.0);

double secondsOf(simulate::HeadlessGame& game) {
  const auto start = std::chrono::steady_clock::now();
  game.step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool shown(const platform::SceneObject* object) {
  return object != nullptr && object->activeSelf();
}

// Each iteration plays on to the next such frame and times that frame alone; or, for Slowest,
// plays a whole hand and reports its slowest frame (the one that builds the next hand's scene).
enum class Busiest { DealEnd, KnockLayOff, Slowest };

void BM_BusiestFrame(benchmark::State& state) {
  const auto which = static_cast<Busiest>(state.range(0));
  simulate::HeadlessGame game(assets(), kGreedy, 11u, 5);
  for (auto _ : state) {
    double seconds = 0.0;
    if (which == Busiest::Slowest) {
      const int before = game.hands().size();
      while (game.hands().size() == before) seconds = std::max(seconds, secondsOf(game));
      // The frame after the continue press builds the next hand's scene.
      seconds = std::max(seconds, secondsOf(game));
      state.SetIterationTime(seconds);
      continue;
    }
    for (bool found = false; !found;) {
      const game::gameManagerScript* table = game.table();
      if (which == Busiest::DealEnd) {
        const bool dealing = table != nullptr && table->cardArdBeingDealedAtTheStart;
        seconds = secondsOf(game);
        table = game.table();
        found = dealing && table != nullptr && !table->cardArdBeingDealedAtTheStart;
      } else {
        // The lay-out follows the knock by one card flight and shows the opponent's deadwood.
        const bool before = table != nullptr && !shown(table->deadwoodMOContainer);
        seconds = secondsOf(game);
        table = game.table();
        found = before && table != nullptr && shown(table->deadwoodMOContainer) &&
                table->handResult != game::HandResult::Draw;
      }
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_BusiestFrame)
    ->ArgName("dealEnd0_knockLayOff1_slowest2")
    ->Arg(static_cast<int>(Busiest::DealEnd))
    ->Arg(static_cast<int>(Busiest::KnockLayOff))
    ->Arg(static_cast<int>(Busiest::Slowest))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

}  // namespace

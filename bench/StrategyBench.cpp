// One decision of the strategy, over the decisions of 100 real hands: the coach plays them once
// against the level-10 opponent on the headless game (the set-up, not timed), then each iteration
// decides every one of them again, each timed alone. The time reported is the mean decision;
// the counters give the median, mean and slowest in milliseconds. Run:
//   gin-bench --benchmark_filter=StrategyDecision

#include <benchmark/benchmark.h>

#include "tools/decisions/DecisionSample.h"

namespace {

constexpr int kHands = 100;
constexpr std::uint32_t kSeed = 1;

const std::vector<decisions::Recorded>& recorded() {
  static const std::vector<decisions::Recorded> kept =
      decisions::collect(kHands, kSeed, strategy::Settings{});
  return kept;
}

void BM_StrategyDecision(benchmark::State& state) {
  const std::vector<decisions::Recorded>& all = recorded();
  decisions::Timing timing;
  for (auto _ : state) {
    timing = decisions::timeDecisions(all, strategy::Settings{});
    state.SetIterationTime(timing.mean / 1000.0);
  }
  if (timing.differing > 0) {
    state.SkipWithError("a decision came out otherwise when replayed");
  }
  state.counters["decisions"] = static_cast<double>(timing.ms.size());
  state.counters["median_ms"] = timing.median;
  state.counters["mean_ms"] = timing.mean;
  state.counters["max_ms"] = timing.max;
}
BENCHMARK(BM_StrategyDecision)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

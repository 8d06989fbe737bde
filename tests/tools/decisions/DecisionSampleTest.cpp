#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tools/decisions/DecisionSample.h"

namespace decisions {
namespace {

// Few samples a decision keep the hands quick; the decisions are still the strategy's.
const strategy::Settings kQuick{4};

// The coach's decisions of real hands: each one legal in the observation it was made from, from
// every phase of a turn, and each the same when decided again; the same seed gathers the same.
TEST(DecisionSample, GathersLegalDecisionsOfEveryPhaseThatReplayTheSame) {
  const std::vector<Recorded> recorded = collect(3, 7, kQuick);
  ASSERT_FALSE(recorded.empty());
  std::set<strategy::Phase> phases;
  std::set<std::uint64_t> seeds;
  for (const Recorded& one : recorded) {
    EXPECT_TRUE(strategy::isLegal(one.observation, one.decision))
        << "decision " << seeds.size() << " of kind " << static_cast<int>(one.decision.kind);
    phases.insert(one.observation.phase);
    seeds.insert(one.seed);
  }
  EXPECT_TRUE(phases.contains(strategy::Phase::Offer));
  EXPECT_TRUE(phases.contains(strategy::Phase::Draw));
  EXPECT_TRUE(phases.contains(strategy::Phase::Discard));
  // Each decision of the hands has a seed of its own.
  EXPECT_EQ(seeds.size(), recorded.size());

  const Timing timing = timeDecisions(recorded, kQuick);
  EXPECT_EQ(timing.differing, 0);
  ASSERT_EQ(timing.ms.size(), recorded.size());
  EXPECT_LE(timing.median, timing.max);
  EXPECT_LE(timing.mean, timing.max);

  const std::vector<Recorded> again = collect(3, 7, kQuick);
  ASSERT_EQ(again.size(), recorded.size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].seed, recorded[i].seed) << i;
    EXPECT_EQ(again[i].decision, recorded[i].decision) << i;
  }
}

TEST(DecisionSample, DescribesTheTimesInMilliseconds) {
  Timing timing;
  timing.ms = {1.0, 2.0, 9.0};
  timing.median = 2.0;
  timing.mean = 4.0;
  timing.max = 9.0;
  EXPECT_EQ(describe(timing, 1),
            "3 decisions of 1 hands: median 2.00 ms, mean 4.00 ms, max 9.00 ms");
}

}  // namespace
}  // namespace decisions

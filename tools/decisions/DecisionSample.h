#pragma once
// The decisions of real hands, for timing the strategy: the coach plays the main player's side of
// whole hands headless on the real game, against the level-10 opponent, and every decision it
// works out is kept with its observation and seed. Replaying them times strategy::decide alone,
// natively (gin-bench) and under node (decision-time in the web build).

#include <cstdint>
#include <string>
#include <vector>

#include "game/strategy/Strategy.h"

namespace decisions {

struct Recorded {
  strategy::Observation observation;
  std::uint64_t seed = 0;
  strategy::Decision decision;
};

// The roster place played against: the level-10 opponent.
inline constexpr int kOpponent = 9;

// The coach's decisions over `hands` hands of the game dealt from `seed`, decided with `settings`.
std::vector<Recorded> collect(int hands, std::uint32_t seed, const strategy::Settings& settings);

struct Timing {
  // Milliseconds of each decision, in the order given.
  std::vector<double> ms;
  double median = 0.0;
  double mean = 0.0;
  double max = 0.0;
  // Decisions that came out other than when they were recorded (none for a deterministic
  // strategy).
  int differing = 0;
};

// Times strategy::decide on each recorded decision, one after the other.
Timing timeDecisions(const std::vector<Recorded>& recorded, const strategy::Settings& settings);

// "N decisions of H hands: median X ms, mean Y ms, max Z ms".
std::string describe(const Timing& timing, int hands);

}  // namespace decisions

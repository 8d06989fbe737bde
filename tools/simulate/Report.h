#pragma once
// The table simulate prints: one row per opponent, with the main player's win rate and its 95%
// Wilson score interval, the average hand score and the bonuses per 100 hands; and after it the
// median wait from a knock to the hand-score menu.

#include <string>
#include <vector>

#include "tools/simulate/Simulation.h"

namespace simulate {

struct Interval {
  double low = 0.0;
  double high = 0.0;
};

// The 95% Wilson score interval of `wins` successes in `trials` (0..1 for no trials).
Interval wilson95(int wins, int trials);

// The whole report: a header line, the table and its footnotes. The same tallies give the same
// text.
std::string formatTable(const Options& options, const std::vector<Tally>& perOpponent);

// The median of waits counted by length (counts[i] waits of i frames), in frames; -1 for none.
double medianFrames(const std::vector<long long>& counts);

// The line after the table: the game speed, and the median wait from a knock to its hand-score
// menu in seconds of real time, with the number of knocks.
std::string formatKnockToMenu(const Options& options, const std::vector<long long>& counts);

}  // namespace simulate

/*
 * Turns the tallies of a finished run into the text that is printed. formatTable repeats the
 * options as a command line and adds one row per tally, with wilson95 giving the range around each
 * win rate. formatKnockToMenu takes a histogram of waits, finds its middle with medianFrames and
 * converts frames to seconds. Nothing here keeps state, so the text depends on the arguments
 * alone.
 */
#include "tools/simulate/Report.h"

#include <cmath>
#include <cstdio>

#include "game/ui/GameSpeedClock.h"
#include "platform/headless/HeadlessBackend.h"

namespace simulate {

// Unlike p plus or minus an error, this interval keeps a width when every trial went one way: 0
// wins of 10 give about 0 to 0.28, and 5 of 10 give about 0.24 to 0.76.
Interval wilson95(int wins, int trials) {
  if (trials <= 0) {
    return {0.0, 1.0};
  }
  constexpr double z = 1.959963984540054;
  // As a double, n also keeps wins / n from being an integer division.
  const double n = trials;
  const double p = wins / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  // Rounding can push a bound slightly past 0 or 1 when wins is 0 or equals trials.
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

namespace {

// Text beyond 255 characters is cut. The values go straight to snprintf, so each must match its
// conversion, and strings must be passed as char pointers.
std::string line(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

double per100(int count, int hands) { return hands > 0 ? 100.0 * count / hands : 0.0; }

}  // namespace

std::string formatTable(const Options& options, const std::vector<Tally>& perOpponent) {
  std::string out = line("simulate --policy %s --matches %d --seed %u", options.policy.name.c_str(),
                         options.matches, options.seed);
  if (options.expert) out += " --opponent expert";
  if (!options.levels.empty()) {
    out += " --levels ";
    for (std::size_t i = 0; i < options.levels.size(); ++i) {
      if (i > 0) out += ',';
      out += std::to_string(options.levels[i]);
    }
  }
  if (options.policy.samples > 0) out += line(" --samples %d", options.policy.samples);
  out += "\n\n";
  out += line("%-10s %5s %7s %7s %8s %-15s %10s %8s %13s\n", "opponent", "level", "matches",
              "hands", "win rate", "95% interval", "avg hand*", "gins/100", "undercuts/100");
  for (const Tally& t : perOpponent) {
    const Interval ci = wilson95(t.matchesWon, t.matches);
    // signedPoints is negative when the opponent scored more, hence the forced sign in the row's
    // format.
    const double average = t.hands > 0 ? static_cast<double>(t.signedPoints) / t.hands : 0.0;
    // The expert ignores the level: its row has none.
    const std::string level = t.expert ? "-" : std::to_string(t.level);
    out += line("%-10s %5s %7d %7d %7.1f%% %5.1f%% - %5.1f%% %+10.2f %8.2f %13.2f\n",
                t.expert ? "Expert" : t.opponentName, level.c_str(), t.matches, t.hands,
                t.matches > 0 ? 100.0 * t.matchesWon / t.matches : 0.0, 100.0 * ci.low,
                100.0 * ci.high, average, per100(t.gins, t.hands), per100(t.undercuts, t.hands));
  }
  out +=
      "\nwin rate: matches won by your side (the policy); 95% interval: Wilson score interval.\n"
      "* avg hand: your points per hand, over every hand played: the hand score when you won the\n"
      "  hand, minus the hand score when the opponent won it, 0 for a draw.\n"
      "gins/100, undercuts/100: your gins (big gins included) and your undercuts of the\n"
      "  opponent's knock, per 100 hands.\n";
  return out;
}

// Works on the histogram without expanding it. For counts {0, 1, 1} the waits are 1 and 2 frames,
// the places are 0 and 1, and the result is 1.5.
double medianFrames(const std::vector<long long>& counts) {
  long long total = 0;
  for (const long long count : counts) total += count;
  if (total == 0) return -1.0;
  // The waits at places (total - 1) / 2 and total / 2 of the sorted list: one and the same for an
  // odd number of waits.
  const auto at = [&counts](long long place) {
    // Each length's count is taken off place until place falls within one. With counts {0, 2, 1},
    // place 2 becomes 0 after length 1 and stops at length 2.
    for (std::size_t frames = 0; frames < counts.size(); ++frames) {
      if (place < counts[frames]) return static_cast<double>(frames);
      place -= counts[frames];
    }
    return static_cast<double>(counts.size() - 1);
  };
  return (at((total - 1) / 2) + at(total / 2)) / 2.0;
}

std::string formatKnockToMenu(const Options& options, const std::vector<long long>& counts) {
  long long knocks = 0;
  for (const long long count : counts) knocks += count;
  const std::string speed(game::gameSpeedName(options.speed));
  // Leaving here keeps the -1 that medianFrames gives for an empty histogram from being printed as
  // a time.
  if (knocks == 0) return "\ngame speed " + speed + ": no hand ended in a knock.\n";
  const double seconds = medianFrames(counts) * platform::HeadlessBackend::kDefaultFrameStep;
  return line(
      "\ngame speed %s: from a knock to its hand-score menu, median %.2f s of real time "
      "(%lld knocks).\n",
      speed.c_str(), seconds, knocks);
}

}  // namespace simulate

// simulate: a table of how one policy for your side fares against each of the ten opponents.
//   simulate --policy greedy --matches 1000 [--seed S] [--jobs J] [--speed relaxed|normal|fast]

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tools/simulate/Report.h"
#include "tools/simulate/Simulation.h"

// Turns the arguments into options, has runAll play every block, and prints the two reports, then
// the totals. It exits with the parser's own code when there is a message to show, 1 when the run
// fails and 0 otherwise.
int main(int argc, char** argv) {
  // hardware_concurrency may return 0 when the count is unknown; the default is then one job.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const simulate::ParseResult parsed =
      simulate::parseArguments(std::vector<std::string>(argv + 1, argv + argc), cores);
  if (!parsed.message.empty()) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
    return parsed.exitCode;
  }
  const auto started = std::chrono::steady_clock::now();
  const simulate::RunResult run = simulate::runAll(parsed.options);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Tested before any table is printed, so a failed run leaves standard output empty.
  if (!run.error.empty()) {
    std::cerr << "simulate: " << run.error << '\n';
    return 1;
  }
  std::cout << simulate::formatTable(parsed.options, run.perOpponent);
  std::cout << simulate::formatKnockToMenu(parsed.options, run.knockToMenuFrames);
  // Totals over the opponents' rows; at 60 frames a second of game time, 36,000 frames are ten
  // minutes of play.
  long long hands = 0;
  long long frames = 0;
  for (const simulate::Tally& tally : run.perOpponent) {
    hands += tally.hands;
    frames += tally.frames;
  }
  // The elapsed time differs from run to run, so this line goes to standard error, apart from the
  // tables.
  std::fprintf(stderr, "simulate: %lld hands, %lld frames in %.1f s on %d jobs\n", hands, frames,
               seconds, parsed.options.jobs);
  return 0;
}

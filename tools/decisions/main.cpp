// decision-time: how long the strategy takes to decide, over the decisions of real hands.
//   decision-time [--hands N] [--seed S] [--samples K]
// The coach plays N hands (default 100) against the level-10 opponent, headless, keeping each of
// its decisions; then each is decided again and timed alone. Prints the median, mean and maximum
// in milliseconds. Built natively and for node (build-web/tools/decisions/decision-time.js).

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/decisions/DecisionSample.h"

namespace {

const char* const kUsage =
    "usage: decision-time [--hands N] [--seed S] [--samples K]\n"
    "  --hands    hands the coach plays to gather its decisions, 1 to 10000 (default 100)\n"
    "  --seed     the game's seed, 0 to 4294967295 (default 1)\n"
    "  --samples  the strategy's samples a decision, 1 to 100000 (default: the strategy's own)\n";

bool number(const std::string& text, long long low, long long high, long long& value) {
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && last == end && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  long long hands = 100;
  long long seed = 1;
  strategy::Settings settings;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--help" || option == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    long long value = 0;
    const bool known = option == "--hands" || option == "--seed" || option == "--samples";
    const std::string text = i + 1 < arguments.size() ? arguments[i + 1] : "";
    const bool read = known && i + 1 < arguments.size() &&
                      (option == "--hands"  ? number(text, 1, 10000, value)
                       : option == "--seed" ? number(text, 0, 0xFFFFFFFFLL, value)
                                            : number(text, 1, 100000, value));
    if (!read) {
      std::fprintf(stderr, "decision-time: %s\n%s",
                   known ? ("bad or missing value for " + option).c_str()
                         : ("unknown argument \"" + option + "\"").c_str(),
                   kUsage);
      return 2;
    }
    ++i;
    if (option == "--hands") hands = value;
    if (option == "--seed") seed = value;
    if (option == "--samples") settings.samples = static_cast<int>(value);
  }
  const std::vector<decisions::Recorded> recorded =
      decisions::collect(static_cast<int>(hands), static_cast<std::uint32_t>(seed), settings);
  const decisions::Timing timing = decisions::timeDecisions(recorded, settings);
  std::printf("decision-time --hands %lld --seed %lld (%d samples a decision)\n%s\n", hands, seed,
              settings.samples, decisions::describe(timing, static_cast<int>(hands)).c_str());
  if (timing.differing > 0) {
    std::fprintf(stderr, "decision-time: %d decisions came out otherwise when replayed\n",
                 timing.differing);
    return 1;
  }
  return 0;
}

/*
 * Plays hands headless with the coach, keeps every decision it reports, then decides each one
 * again under a clock. collect gathers the records, timeDecisions replays their observations and
 * seeds through strategy::decide, and describe turns the resulting figures into one line. Both
 * passes should get the same settings, since a replay with others may decide differently and raise
 * the count of differing decisions.
 */
#include "tools/decisions/DecisionSample.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "content/Assets.h"
#include "game/GameSceneName.h"
#include "platform/prefs/Preferences.h"

namespace decisions {

std::vector<Recorded> collect(int hands, std::uint32_t seed, const strategy::Settings& settings) {
  app::SessionSetup setup;
  setup.seed = seed;
  std::unique_ptr<app::GameSession> session = app::GameSession::headless(std::move(setup));
  platform::Preferences& preferences = session->preferences();
  preferences.setInt("opponentChosen", kOpponent);
  preferences.setInt("noSound", 1);
  preferences.setInt("noMusic", 1);
  auto player = std::make_unique<app::Autoplay>(app::AutoplayPolicy::Coach, app::autoplaySeed(seed),
                                                hands, session->hands(), settings);
  std::vector<Recorded> recorded;
  // The callback is set while this function still owns the player: play() below takes it, and the
  // pointer is null from then on. The callback writes into the local vector by reference.
  player->coachPolicy().watch([&recorded](const strategy::Observation& seen, std::uint64_t seed,
                                          const strategy::Decision& decision) {
    recorded.push_back({seen, seed, decision});
  });
  session->play(std::move(player));
  session->start(game::kGameSceneName);
  // A hand takes a few thousand frames; a table that stops moving on ends the collection.
  const long long frameLimit = 20000LL * hands;
  // For 100 hands the loop gives up after 2,000,000 frames, so the result may cover fewer hands
  // than asked. With zero hands no frame is stepped.
  for (long long frame = 0; session->hands().size() < hands && frame < frameLimit; ++frame) {
    session->step();
  }
  return recorded;
}

Timing timeDecisions(const std::vector<Recorded>& recorded, const strategy::Settings& settings) {
  Timing timing;
  for (const Recorded& one : recorded) {
    const auto start = std::chrono::steady_clock::now();
    const strategy::Decision decision = strategy::decide(one.observation, one.seed, settings);
    timing.ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    timing.differing += decision == one.decision ? 0 : 1;
  }
  // Without this return, n - 1 would wrap round for n = 0 and index far outside the vector.
  if (timing.ms.empty()) return timing;
  std::vector<double> sorted = timing.ms;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  // For n = 5 both places are 2, the middle one; for n = 4 they are 1 and 2, and the median is
  // their average.
  timing.median = (sorted[(n - 1) / 2] + sorted[n / 2]) / 2.0;
  timing.mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(n);
  timing.max = sorted.back();
  return timing;
}

std::string describe(const Timing& timing, int hands) {
  char text[160];
  std::snprintf(text, sizeof text,
                "%zu decisions of %d hands: median %.2f ms, mean %.2f ms, max %.2f ms",
                timing.ms.size(), hands, timing.median, timing.mean, timing.max);
  return text;
}

}  // namespace decisions

// Taking up an interrupted hand: the replay of the longest of 1,000 greedy hands (the most
// presses), from its journal to the table at rest, as the next start makes it: a new session on
// the stored values and the journal, its scene built, every press made at full speed. Also the
// journal's bytes written a press over those hands. Run: gin-bench --benchmark_filter=Resume

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/Resume.h"
#include "content/Assets.h"
#include "content/scene/GameScene.h"
#include "game/gameManagerScript.h"
#include "game/resume/HandJournal.h"
#include "platform/prefs/KeptText.h"
#include "platform/prefs/Preferences.h"

namespace {

constexpr int kHands = 1000;
constexpr std::uint32_t kSeed = 7;

std::shared_ptr<const content::Assets> assets() {
  static const auto built = std::make_shared<const content::Assets>(content::buildAssets());
  return built;
}

// A journal of a hand, taken as its hand ended, with the stored values it began with.
struct Interrupted {
  std::string journal;
  std::map<std::string, int> stored;
  std::size_t presses = 0;
};

struct Found {
  Interrupted longest;
  double bytesPerPress = 0.0;
  int hands = 0;
};

const Found& longestHand() {
  static const Found found = [] {
    Found f;
    app::SessionSetup setup;
    setup.assets = assets();
    setup.seed = kSeed;
    auto kept = std::make_unique<platform::KeptInMemory>();
    platform::KeptInMemory& journal = *kept;
    setup.journal = std::move(kept);
    auto session = app::GameSession::headless(std::move(setup));
    session->play(std::make_unique<app::Autoplay>(
        app::AutoplayPolicy::Greedy, app::autoplaySeed(kSeed), kHands, session->hands()));
    session->start(game::kGameSceneName);
    std::map<std::string, int> storedAtDeal = session->preferences().contents();
    std::uint64_t table = 0;
    bool taken = false;
    while (session->hands().size() < kHands) {
      session->step();
      const game::gameManagerScript* manager =
          session->engine().findComponent<game::gameManagerScript>();
      if (manager->object().id() != table) {
        table = manager->object().id();
        storedAtDeal = session->preferences().contents();
        taken = false;
      }
      const std::size_t presses = session->resume()->journal().presses.size();
      if (manager->handIsFinished && !taken && journal.text) {
        taken = true;
        if (presses > f.longest.presses) f.longest = {*journal.text, storedAtDeal, presses};
      }
    }
    // Each hand's start is a write too; the figure is of the presses' writes.
    f.hands = session->hands().size();
    f.bytesPerPress = static_cast<double>(journal.bytesWritten) / journal.writes;
    return f;
  }();
  return found;
}

void BM_ResumeLongestHand(benchmark::State& state) {
  const Found& found = longestHand();
  std::int64_t frames = 0;
  for (auto _ : state) {
    app::SessionSetup setup;
    setup.assets = assets();
    setup.seed = kSeed;
    setup.preferences = std::make_unique<platform::Preferences>();
    for (const auto& [key, value] : found.longest.stored) setup.preferences->setInt(key, value);
    auto kept = std::make_unique<platform::KeptInMemory>();
    kept->text = found.longest.journal;
    setup.journal = std::move(kept);
    auto session = app::GameSession::headless(std::move(setup));
    session->start(game::kGameSceneName);
    while (session->replaying()) session->step();
    frames = session->engine().frameCount();
    if (!session->engine().findComponent<game::gameManagerScript>()->handIsFinished) {
      state.SkipWithError("the replay did not reach the hand's end");
    }
  }
  state.counters["presses"] = static_cast<double>(found.longest.presses);
  state.counters["frames_replayed"] = static_cast<double>(frames);
  state.counters["journal_bytes_per_write"] = found.bytesPerPress;
  state.counters["longest_journal_bytes"] = static_cast<double>(found.longest.journal.size());
  state.counters["hands_searched"] = found.hands;
}
BENCHMARK(BM_ResumeLongestHand)->Unit(benchmark::kMillisecond);

}  // namespace

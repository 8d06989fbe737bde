// Kills while playing: the program, as a process of its own, plays greedy hands from a fixed
// preference file and seed and is killed with SIGKILL at a random instant of the run. After every
// kill the preference file must be a valid store whose totals and hand count are those of the
// unkilled reference run after some number of stored hands (none lost, none counted twice), and
// the next start must play on from there (taking up the hand in play, journaled beside the file).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/prefs/Preferences.h"
#include "tests/app/ChildProcess.h"

namespace {

namespace fs = std::filesystem;
using app::test::Child;
using app::test::ChildSignalBlocked;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kHands = 50;
constexpr const char* kSeed = "7";
// Totals well into a match, so that fifty hands end several matches.
constexpr const char* kStartFile =
    R"({"noMusic": 1, "opponentChosen": 3, "mainPlayerPlaysFirst": 0, "scoreMP": 20, "scoreMO": 35})";

// What the store holds that a stored hand changes.
struct Stored {
  int scoreMP = 0;
  int scoreMO = 0;
  int handsPlayed = 0;
  friend bool operator==(const Stored&, const Stored&) = default;
};

std::ostream& operator<<(std::ostream& out, const Stored& s) {
  return out << s.scoreMP << ":" << s.scoreMO << " after " << s.handsPlayed << " hands";
}

bool matchOver(const Stored& s) { return s.scoreMO >= 100 || s.scoreMP > 100; }

void writeText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

json readJson(const fs::path& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, false);
}

std::optional<Stored> storedIn(const json& file) {
  if (!file.is_object()) return std::nullopt;
  for (const char* key : {"scoreMP", "scoreMO", "stats.handsPlayed"}) {
    if (file.contains(key) && !file[key].is_number_integer()) return std::nullopt;
  }
  return Stored{file.value("scoreMP", 0), file.value("scoreMO", 0),
                file.value("stats.handsPlayed", 0)};
}

std::vector<std::string> arguments(const fs::path& prefs, int hands) {
  return {GIN_RUMMY_PROGRAM, "--headless",  "--seed",  kSeed,
          "--autoplay",      "greedy",      "--hands", std::to_string(hands),
          "--prefs",         prefs.string()};
}

// The store after each stored hand of the reference run, by the number of hands stored; a match
// end adds the totals set to 0 by the next table's start, with the same count.
struct Reference {
  std::vector<Stored> states;
  Clock::duration length{};

  // The number of hands stored when the store holds `s`, if the reference run ever held it.
  std::optional<int> handsFor(const Stored& s) const {
    for (const Stored& state : states) {
      if (state == s) return state.handsPlayed;
    }
    return std::nullopt;
  }
};

Reference referenceRun(const fs::path& dir) {
  Reference reference;
  const fs::path prefs = dir / "reference.json";
  writeText(prefs, kStartFile);
  std::vector<std::string> args = arguments(prefs, kHands);
  args.insert(args.end(), {"--dump-state", (dir / "reference-state.json").string()});
  const auto start = Clock::now();
  Child run(args);
  const int status = run.finish();
  reference.length = Clock::now() - start;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const json hands = readJson(dir / "reference-state.json")["hands"];
  EXPECT_EQ(hands.size(), static_cast<std::size_t>(kHands));
  reference.states.push_back(*storedIn(json::parse(kStartFile)));
  for (std::size_t i = 0; i < hands.size(); ++i) {
    const json& after = hands[i]["totalsAfter"];
    const Stored s{after["scoreMP"], after["scoreMO"], static_cast<int>(i) + 1};
    reference.states.push_back(s);
    if (matchOver(s)) reference.states.push_back({0, 0, s.handsPlayed});
  }
  EXPECT_EQ(storedIn(readJson(prefs)), reference.states.back());
  return reference;
}

// Shards of the kills, each its own CTest entry, so that they run side by side.
class Kills : public ::testing::TestWithParam<int> {};

TEST_P(Kills, LeaveTheStoreOfSomeNumberOfStoredHandsAndTheNextStartPlaysOn) {
  const ChildSignalBlocked blocked;
  const fs::path dir = fs::temp_directory_path() / ("gin-crash-test-" + std::to_string(getpid()) +
                                                    "-" + std::to_string(GetParam()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const Reference reference = referenceRun(dir);
  ASSERT_GT(reference.states.size(), static_cast<std::size_t>(kHands));

  std::mt19937 random(1000 + GetParam());
  std::map<int, int> killsByHands;
  int endedFirst = 0;
  const fs::path prefs = dir / "killed.json";
  for (int k = 0; k < GIN_CRASH_KILLS; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    // Each run starts from the start file alone: no hand of an earlier run to resume.
    writeText(prefs, kStartFile);
    fs::remove(dir / "killed.hand.json");
    // Anywhere from the start to the reference run's end.
    const auto at = std::chrono::duration_cast<Clock::duration>(
        reference.length * std::uniform_real_distribution<double>(0.0, 1.0)(random));
    Child run(arguments(prefs, kHands));
    if (run.waitAtMost(at)) {
      ++endedFirst;
    } else {
      kill(run.pid, SIGKILL);
    }
    run.finish();

    const std::optional<Stored> stored = storedIn(readJson(prefs));
    ASSERT_TRUE(stored.has_value()) << "the preference file is not a valid store";
    EXPECT_FALSE(platform::Preferences(prefs).setAsidePath().has_value());
    const std::optional<int> hands = reference.handsFor(*stored);
    ASSERT_TRUE(hands.has_value())
        << "the store holds " << *stored << ", which the reference run never held";
    ++killsByHands[*hands];

    // The next start plays one more hand from there.
    const fs::path next = dir / "next.json";
    Child again([&] {
      std::vector<std::string> args = arguments(prefs, 1);
      args.insert(args.end(), {"--dump-state", next.string()});
      return args;
    }());
    const int status = again.finish();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const json hand = readJson(next)["hands"][0];
    const Stored start = matchOver(*stored) ? Stored{0, 0, *hands} : *stored;
    EXPECT_EQ(hand["totalsBefore"]["scoreMP"], start.scoreMP);
    EXPECT_EQ(hand["totalsBefore"]["scoreMO"], start.scoreMO);
    const int score = hand["handScore"];
    const int result = hand["handResult"];
    const Stored after{start.scoreMP + (result == 2 ? score : 0),
                       start.scoreMO + (result == 3 ? score : 0), *hands + 1};
    EXPECT_EQ(hand["totalsAfter"]["scoreMP"], after.scoreMP);
    EXPECT_EQ(hand["totalsAfter"]["scoreMO"], after.scoreMO);
    EXPECT_EQ(storedIn(readJson(prefs)), after);
  }
  std::cout << GIN_CRASH_KILLS << " kills (" << endedFirst << " runs ended first; reference run "
            << std::chrono::duration<double>(reference.length).count() << " s), hands stored:";
  for (const auto& [hands, kills] : killsByHands) std::cout << ' ' << hands << "x" << kills;
  std::cout << '\n';
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shards, Kills, ::testing::Range(0, GIN_CRASH_SHARDS),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Shard" + std::to_string(info.param);
                         });

}  // namespace

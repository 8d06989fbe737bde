// The statistics of an autoplayed run, as its state dump gives them, agree with the record of its
// hands: each hand counted once from the main player's side, each match when it ended, all against
// the one opponent played.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/program/ProgramRun.h"

namespace app {
namespace {

using nlohmann::json;

json expectedFrom(const json& hands) {
  json s = {{"handsPlayed", 0},       {"handsWon", 0},   {"handsLost", 0},   {"handsDrawn", 0},
            {"knocksWon", 0},         {"gins", 0},       {"bigGins", 0},     {"undercutsWon", 0},
            {"undercutsSuffered", 0}, {"matchesWon", 0}, {"matchesLost", 0}, {"bestHandScore", 0},
            {"pointsWon", 0},         {"hintsUsed", 0}};
  const auto add = [&s](const char* key) { s[key] = s[key].get<int>() + 1; };
  for (const json& hand : hands) {
    add("handsPlayed");
    const int result = hand["handResult"];
    const int bonus = hand["bonusType"];
    const bool mainPlayerKnocked = hand["knocker"] == "MP";
    if (result == 1) add("handsDrawn");
    if (result == 2) {
      add("handsWon");
      s["bestHandScore"] = std::max(s["bestHandScore"].get<int>(), hand["handScore"].get<int>());
      s["pointsWon"] = s["pointsWon"].get<int>() + hand["handScore"].get<int>();
      add(mainPlayerKnocked ? "knocksWon" : "undercutsWon");
      if (mainPlayerKnocked && bonus == 1) add("gins");
      if (mainPlayerKnocked && bonus == 2) add("bigGins");
    }
    if (result == 3) {
      add("handsLost");
      if (mainPlayerKnocked) add("undercutsSuffered");
    }
    if (hand["matchOver"].get<bool>()) {
      const json& after = hand["totalsAfter"];
      add(after["scoreMO"].get<int>() > after["scoreMP"].get<int>() ? "matchesLost" : "matchesWon");
    }
  }
  const int won = s["handsWon"];
  s["averageHandScore"] = won > 0 ? json(s["pointsWon"].get<double>() / won) : json(nullptr);
  return s;
}

// A run that wins and loses hands and matches and goes gin, so that every count is checked.
bool winsLosesAndGoesGin(const json& state) {
  const json expected = expectedFrom(state["hands"]);
  for (const char* key : {"handsWon", "handsLost", "gins", "matchesWon", "matchesLost"}) {
    if (expected[key].get<int>() == 0) return false;
  }
  return true;
}

TEST(StatisticsRun, AgreeWithTheRecordOfItsHands) {
  const auto dir = tempDir();
  Options options;
  options.headless = true;
  options.autoplay = AutoplayPolicy::Greedy;
  options.hands = 20;
  options.prefsPath = (dir / "prefs.json").string();
  options.dumpStatePath = (dir / "state.json").string();
  const auto found = firstSeedWhose(
      "of 20 greedy hands wins and loses hands and matches and goes gin", 100,
      [&](unsigned seed) {
        // Each run starts from an empty store.
        std::filesystem::remove(*options.prefsPath);
        options.seed = seed;
        int code = 0;
        const std::string err = stderrOf(options, code);
        EXPECT_EQ(code, 0) << err;
        json state = readJson(dir / "state.json");
        EXPECT_EQ(state.is_object() ? state["hands"].size() : 0u, 20u);
        return state;
      },
      winsLosesAndGoesGin);
  ASSERT_TRUE(found.found());
  SCOPED_TRACE(found.about);
  const json& state = found.run;
  const json& hands = state["hands"];
  json statistics = state["statistics"];
  json perOpponent = statistics["perOpponent"];
  statistics.erase("perOpponent");
  const json expected = expectedFrom(hands);
  EXPECT_EQ(statistics, expected);
  ASSERT_EQ(perOpponent.size(), 10u);
  int playedAgainst = 0;
  for (const auto& [name, own] : perOpponent.items()) {
    SCOPED_TRACE(name);
    if (own["handsPlayed"] == 0) continue;
    ++playedAgainst;
    EXPECT_EQ(own, expected);
  }
  EXPECT_EQ(playedAgainst, 1);
  // The store holds them after the run, for the next one.
  const json stored = readJson(dir / "prefs.json");
  EXPECT_EQ(stored["stats.handsPlayed"], 20);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace app

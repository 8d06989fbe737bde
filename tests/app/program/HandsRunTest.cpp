// Hands in a row through the hand-score and winning menus, as a person plays them: the record of
// every hand, the stored totals match by match, the totals after a restart of the program, and a
// kill of the process while the continue press stores them.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Autoplay.h"
#include "app/AutoplayRun.h"
#include "app/GameSession.h"
#include "app/TimeLimit.h"
#include "content/Assets.h"
#include "game/GameSceneName.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "tests/app/program/ProgramRun.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json totals(int scoreMP, int scoreMO) { return {{"scoreMP", scoreMP}, {"scoreMO", scoreMO}}; }

json handsRun(unsigned seed, int hands, const fs::path& dump,
              std::optional<fs::path> prefs = std::nullopt,
              AutoplayPolicy policy = AutoplayPolicy::Greedy) {
  Options options;
  options.headless = true;
  options.seed = seed;
  options.autoplay = policy;
  options.hands = hands;
  options.dumpStatePath = dump.string();
  if (prefs) options.prefsPath = prefs->string();
  int code = 0;
  const std::string err = stderrOf(options, code);
  EXPECT_EQ(code, 0) << err;
  EXPECT_EQ(err, "");
  return readJson(dump);
}

// The points a hand's record gives its winner, by its deadwood counts and bonus.
int scoreBy(const json& hand) {
  constexpr std::array<int, 4> bonus{0, 25, 31, 25};
  const int b = bonus.at(hand["bonusType"].get<int>());
  const int dMP = hand["deadwoodMP"];
  const int dMO = hand["deadwoodMO"];
  switch (hand["handResult"].get<int>()) {
    case 2:
      return dMO - dMP + b;
    case 3:
      return dMP - dMO + b;
    default:
      return 0;
  }
}

// gin-rummy --headless --seed S --autoplay greedy --hands 30 --dump-state s.json, run once for
// the tests below, S the first seed whose hands end a match and lay a card off.
class ThirtyHands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path dump = fs::temp_directory_path() /
                          ("gin-program-test-thirty-hands-" + std::to_string(getpid()) + ".json");
    found = firstSeedWhose(
        "of 30 greedy hands ends a match and lays a card off", 20,
        [&dump](unsigned seed) { return handsRun(seed, 30, dump); },
        [](const json& run) {
          if (!run.is_object() || !run.contains("hands")) return false;
          bool matchOver = false;
          bool laidOff = false;
          for (const json& hand : run["hands"]) {
            matchOver = matchOver || hand["matchOver"].get<bool>();
            laidOff = laidOff || !hand["laidOff"].empty();
          }
          return matchOver && laidOff;
        });
    fs::remove(dump);
  }
  void SetUp() override { ASSERT_TRUE(found.found()); }

  static SeedRun<json> found;
  json& state = found.run;
  ::testing::ScopedTrace trace{__FILE__, __LINE__, found.about};
};
SeedRun<json> ThirtyHands::found;

TEST_F(ThirtyHands, StoreTheSumsOfTheirScoresMatchByMatch) {
  ASSERT_TRUE(state.is_object());
  const json& hands = state["hands"];
  ASSERT_EQ(hands.size(), 30u);
  int matchesEnded = 0;
  int sumMP = 0;  // the hand scores of the match in play, by winner
  int sumMO = 0;
  for (std::size_t i = 0; i < hands.size(); ++i) {
    const json& hand = hands[i];
    SCOPED_TRACE("hand " + std::to_string(i) + ": " + hand.dump());
    // Each match starts from 0, whether the store was empty or NEW MATCH has just reset it.
    EXPECT_EQ(hand["totalsBefore"], totals(sumMP, sumMO));
    const int score = hand["handScore"];
    EXPECT_EQ(score, scoreBy(hand));
    const int result = hand["handResult"];
    ASSERT_TRUE(result >= 1 && result <= 3);
    EXPECT_EQ(hand["knocker"] == nullptr, result == 1);
    if (result == 2) sumMP += score;
    if (result == 3) sumMO += score;
    EXPECT_EQ(hand["totalsAfter"], totals(sumMP, sumMO));
    const bool over = sumMO >= 100 || sumMP > 100;
    EXPECT_EQ(hand["matchOver"], over);
    if (i > 0) {
      EXPECT_NE(hand["handMP"], hands[i - 1]["handMP"]) << "the same table twice";
    }
    if (over) {
      ++matchesEnded;
      sumMP = 0;
      sumMO = 0;
    }
  }
  EXPECT_GE(matchesEnded, 1);
  // The store holds what the last hand's continue press wrote, and the run ended right there:
  // the table is still that hand's.
  const json& last = hands.back()["totalsAfter"];
  EXPECT_EQ(state["preferences"].value("scoreMP", 0), last["scoreMP"]);
  EXPECT_EQ(state["preferences"].value("scoreMO", 0), last["scoreMO"]);
  EXPECT_EQ(state["moves"], hands.back()["moves"]);
  EXPECT_TRUE(state["handIsFinished"].get<bool>());
}

bool holds(const json& cards, const json& card) {
  return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Every record tells one consistent end of a hand: the knocker's melds are its own cards and the
// cards laid off on them, every laid-off card comes from the other hand and none of its melds, the
// knock's discard has left both hands, and only a big gin keeps eleven cards. (The seed is one
// whose hands lay cards off.)
TEST_F(ThirtyHands, RecordHandsMeldsLayOffsAndDiscardsThatAgree) {
  ASSERT_EQ(state["hands"].size(), 30u);
  for (const json& hand : state["hands"]) {
    SCOPED_TRACE(hand.dump());
    if (hand["knocker"] == nullptr) {
      EXPECT_EQ(hand["laidOff"], json::array());
      EXPECT_EQ(hand["meldsMP"], json::array());
      EXPECT_EQ(hand["meldsMO"], json::array());
      continue;
    }
    const bool mp = hand["knocker"] == "MP";
    const json& own = hand[mp ? "handMP" : "handMO"];
    const json& other = hand[mp ? "handMO" : "handMP"];
    const json& otherMelds = hand[mp ? "meldsMO" : "meldsMP"];
    for (const json& meld : hand[mp ? "meldsMP" : "meldsMO"]) {
      EXPECT_GE(meld.size(), 3u);
      for (const json& card : meld) {
        EXPECT_TRUE(holds(own, card) || holds(hand["laidOff"], card)) << card;
      }
    }
    for (const json& card : hand["laidOff"]) {
      EXPECT_TRUE(holds(other, card)) << card;
      for (const json& meld : otherMelds) EXPECT_FALSE(holds(meld, card)) << card;
    }
    const bool bigGin = hand["bonusType"] == 2;
    EXPECT_EQ(own.size(), bigGin ? 11u : 10u);
    EXPECT_EQ(other.size(), 10u);
    EXPECT_EQ(hand["discarded"] == nullptr, bigGin);
    EXPECT_FALSE(holds(own, hand["discarded"]) || holds(other, hand["discarded"]));
  }
}

// A drawn hand is recorded when its continue press deals the next hand, with nothing stored.
// Random presses on the table alone (no menu but the hand's own, so no new match comes between
// two hands), `hands` hands from `seed`: the state a --dump-state of that run holds.
json tableOnlyRandomRun(unsigned seed, int hands) {
  static const auto assets = std::make_shared<const content::Assets>(content::buildAssets());
  SessionSetup setup;
  setup.assets = assets;
  setup.seed = seed;
  setup.keepWholeRun = true;
  std::unique_ptr<GameSession> session = GameSession::headless(std::move(setup));
  auto player = std::make_unique<Autoplay>(AutoplayPolicy::Random, autoplaySeed(seed), hands,
                                           session->hands());
  player->pressOnlyOnTheTable();
  session->play(std::move(player));
  session->emplace<AutoplayRun>(AutoplayPolicy::Random, hands);
  session->emplace<TimeLimit>(AutoplayRun::kRandomTableWithin * hands, TimeLimit::Clock::Game);
  session->start(game::kGameSceneName);
  EXPECT_EQ(session->run(), 0);
  return session->state();
}

TEST(HandsRun, ADrawStoresNothingAndTheNextHandIsDealt) {
  // Random presses count a hand when its menu opens: of three, the first two have been stored.
  const SeedRun<json> found = firstSeedWhose(
      "of random presses on the table stores two hands, the first of them drawn", 80,
      [](unsigned seed) { return tableOnlyRandomRun(seed, 3); },
      [](const json& run) {
        return run.is_object() && run["hands"].size() == 2u && run["hands"][0]["handResult"] == 1;
      });
  ASSERT_TRUE(found.found());
  SCOPED_TRACE(found.about);
  const json& state = found.run;
  const json& draw = state["hands"][0];
  EXPECT_EQ(draw["knocker"], nullptr);
  EXPECT_EQ(draw["handScore"], 0);
  EXPECT_EQ(draw["totalsAfter"], draw["totalsBefore"]);
  EXPECT_EQ(state["hands"][1]["totalsBefore"], draw["totalsAfter"]);
  EXPECT_NE(state["hands"][1]["handMP"], draw["handMP"]);
}

// The totals live in the preference file: a second run goes on from where the first stopped.
TEST(HandsRun, TheTotalsSurviveARestartOfTheProgram) {
  const fs::path dir = tempDir();
  const fs::path prefs = dir / "prefs.json";
  writeText(prefs, R"({"scoreMP": 20, "scoreMO": 35})");
  const json first = handsRun(5, 2, dir / "first.json", prefs);
  ASSERT_EQ(first["hands"].size(), 2u);
  EXPECT_EQ(first["hands"][0]["totalsBefore"], totals(20, 35));
  const json carried = first["hands"][1]["totalsAfter"];
  ASSERT_FALSE(first["hands"][1]["matchOver"].get<bool>()) << "pick hands that end no match";

  // This time the opponent wins, and the match goes on.
  const json second = handsRun(3, 1, dir / "second.json", prefs);
  ASSERT_EQ(second["hands"].size(), 1u);
  EXPECT_EQ(second["hands"][0]["totalsBefore"], carried);
  ASSERT_FALSE(second["hands"][0]["matchOver"].get<bool>());
  // The table showed them from its start.
  EXPECT_EQ(second["labels"]["mainPlayerScoreOnMainScreen"],
            std::to_string(carried["scoreMP"].get<int>()));
  EXPECT_EQ(second["labels"]["mainOpponentScoreOnMainScreen"],
            std::to_string(carried["scoreMO"].get<int>()));
  const json file = readJson(prefs);
  EXPECT_EQ(totals(file.value("scoreMP", 0), file.value("scoreMO", 0)),
            second["hands"][0]["totalsAfter"]);
}

// ---- A kill while the continue press stores the totals

// The program as a process of its own, its stderr read line by line.
class Child {
 public:
  explicit Child(const std::vector<std::string>& arguments) {
    int err[2];
    EXPECT_EQ(pipe(err), 0);
    pid = fork();
    if (pid == 0) {
      dup2(err[1], STDERR_FILENO);
      close(err[0]);
      close(err[1]);
      std::vector<char*> argv;
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(err[1]);
    stderrLines = fdopen(err[0], "r");
  }
  ~Child() {
    if (stderrLines != nullptr) std::fclose(stderrLines);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Reads stderr until a line holds `text`; false at its end.
  bool waitForLine(const std::string& text) {
    std::array<char, 512> line{};
    while (std::fgets(line.data(), line.size(), stderrLines) != nullptr) {
      if (std::string(line.data()).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The wait status.
  int wait() const {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return status;
  }

  pid_t pid = -1;

 private:
  std::FILE* stderrLines = nullptr;
};

using Clock = std::chrono::steady_clock;

void spinFor(Clock::duration length) {
  const auto until = Clock::now() + length;
  while (Clock::now() < until) {
  }
}

TEST(HandsRun, AKillWhileTheContinuePressStoresTheTotalsLeavesTheOldOrTheNew) {
#if defined(__EMSCRIPTEN__)
  GTEST_SKIP() << "needs fork(), which WebAssembly does not have";
#endif
  constexpr int kills = 16;
  const fs::path dir = tempDir();
  const fs::path prefs = dir / "prefs.json";
  const std::string oldFile = R"({"opponentChosen": 3, "scoreMO": 30, "scoreMP": 40})";
  const std::vector<std::string> arguments = {
      GIN_RUMMY_PROGRAM, "--headless", "--seed",       "5",        "--autoplay",
      "greedy",          "--prefs",    prefs.string(), "--verbose"};
  const std::string continuePress = "autoplay presses CONTINUE";

  // Unkilled, for the new totals and how long the run goes on after the continue press.
  writeText(prefs, oldFile);
  std::vector<std::string> dumped = arguments;
  dumped.insert(dumped.end(), {"--dump-state", (dir / "s.json").string()});
  Clock::duration tail{};
  {
    Child run(dumped);
    ASSERT_TRUE(run.waitForLine(continuePress));
    const auto pressed = Clock::now();
    const int status = run.wait();
    tail = Clock::now() - pressed;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const json hand = readJson(dir / "s.json")["hands"][0];
  ASSERT_EQ(hand["totalsBefore"], totals(40, 30));
  const json newTotals = hand["totalsAfter"];
  ASSERT_NE(newTotals, hand["totalsBefore"]) << "pick a seed whose first hand is won";

  // Kills spread from the press to a little past the end of the run, each at a random instant of
  // its own stretch, the stretches closer together near the press, where the store happens.
  std::mt19937 random(11);
  int leftOld = 0;
  int killed = 0;
  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    writeText(prefs, oldFile);
    Child run(arguments);
    ASSERT_TRUE(run.waitForLine(continuePress));
    const double share = (round + std::uniform_real_distribution<double>(0.0, 1.0)(random)) / kills;
    const double at = share * share;
    spinFor(std::chrono::duration_cast<Clock::duration>(tail * 1.2 * at));
    kill(run.pid, SIGKILL);
    const int status = run.wait();
    killed += WIFSIGNALED(status) ? 1 : 0;

    std::ifstream in(prefs);
    const json file = json::parse(in, nullptr, false);
    ASSERT_TRUE(file.is_object()) << "a broken preference file";
    const json stored = totals(file.value("scoreMP", 0), file.value("scoreMO", 0));
    ASSERT_TRUE(stored == totals(40, 30) || stored == newTotals) << stored.dump();
    leftOld += stored == totals(40, 30) ? 1 : 0;
    platform::Preferences reloaded(prefs);
    EXPECT_FALSE(reloaded.setAsidePath().has_value());
  }
  std::cout << kills << " runs, " << killed << " killed before their end ("
            << std::chrono::duration<double, std::milli>(tail).count()
            << " ms from the press to the end unkilled): " << leftOld << " left the old totals, "
            << kills - leftOld << " the new\n";
}

}  // namespace
}  // namespace app

// The player's statistics: what the continue press of a won, a lost, a drawn and an undercut hand
// adds, over every opponent and against the one in play; a match counted when it ends; the reset;
// and the statistics after a restart of the program.

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/scoring/HandResult.h"
#include "game/scoring/Statistics.h"
#include "game/table/StateDump.h"
#include "tests/game/table/TableScene.h"

namespace game {

// It sits in the namespace of Statistics because GoogleTest finds a printer by the type's own
// namespace. It walks the field table through member pointers, so a failed comparison shows
// key=value for whatever the table lists.
void PrintTo(const Statistics& s, std::ostream* os) {
  for (const StatisticsField& field : kStatisticsFields) {
    *os << field.key << "=" << s.*field.value << " ";
  }
}

namespace test {
namespace {

namespace fs = std::filesystem;

// A table whose hand has just ended with the given hands and knocker, its hand-score menu open.
class StatisticsScene : public TableScene {
 public:
  // No hand is played out here: the deal finishes, then both hands are overwritten and the result
  // is worked out from them. The stock and the discard pile are not adjusted to match, so the
  // table is fit for scoring but not for playing on.
  gameManagerScript& endHand(std::string_view mainPlayer, std::string_view opponent,
                             bool mainPlayerKnocked) {
    storeWhoPlaysFirst(true);
    load();
    finishDeal();
    gameManagerScript& m = manager();
    // The hand lists hold card refs, not faces, and the shuffle decides which ref carries a face.
    // The helper therefore searches cardDealingOrder for the ref of each code and keeps the order
    // of the text.
    const auto handOf = [&](std::string_view text) {
      CardList hand;
      for (const std::string& code : splitCodes(text)) {
        for (int ref = 0; ref < kNumberOfCards; ++ref) {
          if (m.cardDealingOrder[ref] == faceOf(code)) hand.push_back(ref);
        }
      }
      return hand;
    };
    m.listOfCardsInTheMainPlayerHandRef = handOf(mainPlayer);
    m.listOfCardsInTheMainOpponentHandRef = handOf(opponent);
    // The melds must be chosen again after the hands are replaced and before the result is
    // computed, or the result would rest on the melds of the dealt cards.
    m.UpdateSelectedCombiGeneral();
    m.mainPlayerHasKnocked = mainPlayerKnocked;
    m.UpdateHandResultAndBonusType(mainPlayerKnocked);
    m.OpenHandScoreMenu();
    // Lets the opened menu run for 1.2 seconds of frames, so that its continue button can be
    // pressed by the caller.
    harness.advanceSeconds(1.2);
    return m;
  }

  // Sets the result directly and leaves the dealt hands alone, since a draw needs no particular
  // cards.
  gameManagerScript& endInADraw() {
    storeWhoPlaysFirst(true);
    load();
    finishDeal();
    gameManagerScript& m = manager();
    m.handResult = HandResult::Draw;
    m.bonusType = BonusType::None;
    m.OpenHandScoreMenu();
    harness.advanceSeconds(1.2);
    return m;
  }

  // ASSERT_TRUE needs a function returning void, which is why this is a helper. When it fails it
  // leaves only this function, and the calling test runs on to its own checks.
  void pressContinue() { ASSERT_TRUE(harness.pressObject("handScoreMenuContinueButton")); }
};

// Seven deadwood (7D) in melds of spades, hearts and eights.
constexpr std::string_view kSevenDeadwood = "AS 2S 3S 4H 5H 6H 8C 8D 8S 7D";
// The king counts 10 and the seven 7, and neither card extends a meld of kSevenDeadwood. Against
// that hand the difference is 17 - 7 = 10 points.
constexpr std::string_view kSeventeenDeadwood = "KH 7C";
// Equal to the knocker's seven, so it tests the tie: a knock that is only matched counts as
// undercut.
constexpr std::string_view kSevenToo = "7C";
// All ten cards are melded, 4 spades, 3 hearts and 3 eights, which leaves no deadwood.
constexpr std::string_view kGinHand = "AS 2S 3S 4S 4H 5H 6H 8C 8D 8S";

struct HandCase {
  const char* name;
  std::string_view mainPlayer;
  std::string_view opponent;
  // False means that the opponent knocked.
  bool mainPlayerKnocked;
  Statistics expected;
};

// Without it GoogleTest would describe a failing parameter by its raw bytes.
void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

// Builds what the store should hold after exactly one hand. Draws, big gins and matches are not
// parameters and keep their defaults, so the whole-struct comparison also catches a stray count
// there.
Statistics counts(int won, int lost, int knocksWon, int gins, int undercutsWon,
                  int undercutsSuffered, int best) {
  Statistics s;
  s.handsPlayed = 1;
  s.handsWon = won;
  s.handsLost = lost;
  s.knocksWon = knocksWon;
  s.gins = gins;
  s.undercutsWon = undercutsWon;
  s.undercutsSuffered = undercutsSuffered;
  s.bestHandScore = best;
  // With a single hand the best score and the sum of the points won are the same number.
  s.pointsWon = best;
  return s;
}

// The points follow from the deadwood: KnockWon gives 17 - 7 = 10, UndercutWon 7 - 7 + 25 = 25 and
// Gin 17 - 0 + 25 = 42. A lost hand adds no points, and a gin counts as a won knock too. The
// restart test uses the first entry by index, so keep KnockWon in front.
const HandCase kHands[] = {
    {"KnockWon", kSevenDeadwood, kSeventeenDeadwood, true, counts(1, 0, 1, 0, 0, 0, 10)},
    {"KnockLost", kSeventeenDeadwood, kSevenDeadwood, false, counts(0, 1, 0, 0, 0, 0, 0)},
    {"UndercutSuffered", kSevenDeadwood, kSevenToo, true, counts(0, 1, 0, 0, 0, 1, 0)},
    {"UndercutWon", kSevenToo, kSevenDeadwood, false, counts(1, 0, 0, 0, 1, 0, 25)},
    {"Gin", kGinHand, kSeventeenDeadwood, true, counts(1, 0, 1, 1, 0, 0, 42)},
};

class HandStatistics : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandStatistics, CountWhenTheContinuePressStoresThePoints) {
  const HandCase& c = GetParam();
  StatisticsScene scene;
  gameManagerScript& m = scene.endHand(c.mainPlayer, c.opponent, c.mainPlayerKnocked);
  // Copied before the press, so the checks below ask for the opponent this hand was played
  // against.
  const int opponent = m.opponentChosen;
  // Nothing counts before the press.
  EXPECT_EQ(readStatistics(scene.preferences), Statistics{});
  scene.pressContinue();
  EXPECT_EQ(readStatistics(scene.preferences), c.expected);
  EXPECT_EQ(readStatistics(scene.preferences, opponent), c.expected);
  // The remainder keeps the neighbour within the roster of ten: after opponent 9 comes 0. Its row
  // must still be empty.
  EXPECT_EQ(readStatistics(scene.preferences, (opponent + 1) % 10), Statistics{});
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Hands, HandStatistics, ::testing::ValuesIn(kHands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Statistics, ADrawCountsAsPlayedAndDrawnOnly) {
  StatisticsScene scene;
  scene.endInADraw();
  scene.pressContinue();
  Statistics expected;
  expected.handsPlayed = 1;
  expected.handsDrawn = 1;
  EXPECT_EQ(readStatistics(scene.preferences), expected);
  // With no hand won there is nothing to divide by, so the average is absent rather than zero.
  EXPECT_FALSE(readStatistics(scene.preferences).averageHandScore().has_value());
}

TEST(Statistics, BestAndAverageAreOverTheHandsWon) {
  platform::Preferences preferences;
  recordHandInStatistics(preferences, 2, {HandResult::MainPlayerWins, BonusType::None, true, 10});
  recordHandInStatistics(preferences, 2,
                         {HandResult::MainOpponentWins, BonusType::None, false, 40});
  recordHandInStatistics(preferences, 3, {HandResult::MainPlayerWins, BonusType::Gin, true, 31});
  const Statistics all = readStatistics(preferences);
  EXPECT_EQ(all.handsPlayed, 3);
  EXPECT_EQ(all.bestHandScore, 31);
  // (10 + 31) / 2 = 20.5. The 40 points of the lost hand stay out of both the sum and the divisor;
  // with them the average would be 27.
  EXPECT_DOUBLE_EQ(*all.averageHandScore(), 20.5);
  // Opponent 2 has one win of 10 and the loss of 40, so both figures come from the win alone.
  EXPECT_EQ(readStatistics(preferences, 2).bestHandScore, 10);
  EXPECT_DOUBLE_EQ(*readStatistics(preferences, 2).averageHandScore(), 10.0);
}

// The hand that ends the match counts it; a new game from the menu abandons a match uncounted.
TEST(Statistics, AMatchCountsWhenItEnds) {
  StatisticsScene scene;
  // The scores go into the store before endHand loads the scene, so the match resumes at 95 to 60.
  scene.preferences.setInt("scoreMP", 95);
  scene.preferences.setInt("scoreMO", 60);
  gameManagerScript& m = scene.endHand(kSevenDeadwood, kSeventeenDeadwood, true);
  scene.pressContinue();  // 105 to 60
  scene.harness.advanceSeconds(1.5);
  EXPECT_TRUE(m.winningMenu->activeSelf());
  const Statistics all = readStatistics(scene.preferences);
  EXPECT_EQ(all.matchesWon, 1);
  EXPECT_EQ(all.matchesLost, 0);
  EXPECT_EQ(readStatistics(scene.preferences, m.opponentChosen).matchesWon, 1);
}

// The dump holds every key over all opponents and the same for each roster name.
TEST(Statistics, AreInTheStateDumpPerOpponentByName) {
  StatisticsScene scene;
  const int opponent = scene.endHand(kSevenDeadwood, kSeventeenDeadwood, true).opponentChosen;
  scene.pressContinue();
  // The manager is fetched again after the press instead of keeping the earlier reference.
  const gameManagerScript& next = scene.manager();
  const nlohmann::json statistics = dumpState(next)["statistics"];
  const char* keys[] = {"handsPlayed",       "handsWon",   "handsLost",  "handsDrawn",
                        "knocksWon",         "gins",       "bigGins",    "undercutsWon",
                        "undercutsSuffered", "matchesWon", "matchesLost"};
  ASSERT_EQ(statistics["perOpponent"].size(), 10u);
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    // One won knock raises just these three counters; the other listed keys must be present with
    // zero.
    const int expected = std::string_view(key) == "handsPlayed" ||
                                 std::string_view(key) == "handsWon" ||
                                 std::string_view(key) == "knocksWon"
                             ? 1
                             : 0;
    EXPECT_EQ(statistics[key], expected);
    for (std::size_t i = 0; i < next.listOfAllOpponents.size(); ++i) {
      // The index is the opponent's number while the dump's rows are keyed by name. The row played
      // against repeats the totals and the rest show zeros.
      const int own = static_cast<int>(i) == opponent ? expected : 0;
      EXPECT_EQ(statistics["perOpponent"][next.listOfAllOpponents[i].name][key], own);
    }
  }
  EXPECT_EQ(statistics["bestHandScore"], 10);
  EXPECT_EQ(statistics["averageHandScore"], 10.0);
  // No expert match has been played.
  EXPECT_FALSE(statistics.contains("expert"));
}

// An expert match's hand and its end count over every opponent and in the expert's row, in no
// roster entry's, whichever entry the table shows; the dump and the store hold the expert's row.
TEST(Statistics, AnExpertMatchCountsInTheTotalsAndTheExpertsRowOnly) {
  StatisticsScene scene;
  // Stored before the load, like the scores, so that the scene comes up as an expert match.
  scene.preferences.setInt("matchExpert", 1);
  scene.preferences.setInt("scoreMP", 95);
  scene.preferences.setInt("scoreMO", 60);
  gameManagerScript& m = scene.endHand(kSevenDeadwood, kSeventeenDeadwood, true);
  ASSERT_TRUE(m.opponentIsExpert);
  scene.pressContinue();
  const Statistics all = readStatistics(scene.preferences);
  EXPECT_EQ(all.handsPlayed, 1);
  EXPECT_EQ(all.matchesWon, 1);
  // The expert's match is the only one in the store, so its row must equal the totals in full.
  EXPECT_EQ(readStatistics(scene.preferences, kExpertStatistics), all);
  // Reads the raw key as well, which pins the name under which the row is saved.
  EXPECT_EQ(scene.preferences.getInt("stats.expert.handsPlayed"), 1);
  for (int opponent = 0; opponent < 10; ++opponent) {
    EXPECT_EQ(readStatistics(scene.preferences, opponent), Statistics{}) << opponent;
  }
  const nlohmann::json statistics = dumpState(scene.manager())["statistics"];
  EXPECT_EQ(statistics["expert"]["handsPlayed"], 1);
  EXPECT_EQ(statistics["expert"]["matchesWon"], 1);
  EXPECT_EQ(statistics["perOpponent"][m.listOfAllOpponents[m.opponentChosen].name]["handsPlayed"],
            0);
}

// Counters already at the largest int (a store may hold them) stay there through a hand and a
// match, over every opponent and against the one played.
TEST(Statistics, CountersStopAtTheLargestInt) {
  platform::Preferences preferences;
  // The first prefix holds the totals and the second the row of opponent 2. Filling both through
  // the field table brings in fields added to it later.
  for (const std::string prefix : {"stats.", "stats.opponent2."}) {
    for (const StatisticsField& field : kStatisticsFields) {
      preferences.setInt(prefix + field.key, std::numeric_limits<int>::max());
    }
  }
  // Together these calls cover a win, a loss, a draw and both match outcomes. Adding one more to a
  // full int would overflow, which is undefined for signed numbers.
  recordHandInStatistics(preferences, 2, {HandResult::MainPlayerWins, BonusType::BigGin, true, 60});
  recordHandInStatistics(preferences, 2,
                         {HandResult::MainOpponentWins, BonusType::Undercut, true, 30});
  recordHandInStatistics(preferences, 2, {HandResult::Draw, BonusType::None, false, 0});
  recordMatchInStatistics(preferences, 2, true);
  recordMatchInStatistics(preferences, 2, false);
  // An empty optional reads the totals, a number reads that opponent's row.
  for (const std::optional<int> who : {std::optional<int>{}, std::optional<int>{2}}) {
    const Statistics statistics = readStatistics(preferences, who);
    for (const StatisticsField& field : kStatisticsFields) {
      EXPECT_EQ(statistics.*field.value, std::numeric_limits<int>::max()) << field.key;
    }
  }
}

TEST(Statistics, ResetRemovesEveryStatisticAndNothingElse) {
  platform::Preferences preferences;
  preferences.setInt("scoreMP", 12);
  recordHandInStatistics(preferences, 4, {HandResult::MainPlayerWins, BonusType::None, true, 10});
  recordMatchInStatistics(preferences, 4, false);
  resetStatistics(preferences);
  // Comparing the full key list shows that the reset removes the keys instead of writing zeros,
  // and that the score survives.
  EXPECT_EQ(preferences.keys(), std::vector<std::string>{"scoreMP"});
  EXPECT_EQ(readStatistics(preferences, 4), Statistics{});
}

TEST(Statistics, SurviveARestartOfTheProgram) {
  std::string pattern = (fs::temp_directory_path() / "stats-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer. From here on
  // pattern is the name of the real directory.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path file = fs::path(pattern) / "prefs.json";
  int opponent = 0;
  {
    StatisticsScene scene;
    // The file-backed store must be in place before endHand loads the scene and the press writes
    // to it.
    scene.preferences = platform::Preferences(file);
    opponent = scene.endHand(kSevenDeadwood, kSeventeenDeadwood, true).opponentChosen;
    scene.pressContinue();
  }
  // The scene has been destroyed by now, so what is read here can only come from the file.
  const platform::Preferences restarted(file);
  EXPECT_EQ(readStatistics(restarted), kHands[0].expected);
  EXPECT_EQ(readStatistics(restarted, opponent), kHands[0].expected);
  EXPECT_EQ(restarted.getInt("scoreMP"), 10);
  fs::remove_all(pattern);
}

}  // namespace
}  // namespace test
}  // namespace game

// The opponent's decisions: the pile choice by the deadwood each draw would leave, the discard by
// its level (every n-th discard random, never the card just taken), and the knock at the first
// chance, whatever its level.

#include <gtest/gtest.h>

#include "game/turn/GameStatus.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

// Spades and AD: nothing the opponent's cases use.
constexpr std::string_view kOtherHand = "AS 2S 3S 4S 5S 6S 7S 9S TS AD";

struct PileCase {
  const char* name;
  std::string_view opponent;
  const char* stockTop;
  const char* discardTop;
  bool stock;
  int meldedAfter;  // the opponent's melded cards afterwards: its hand with the discard-pile card
};

void PrintTo(const PileCase& c, std::ostream* os) { *os << c.name; }

class PileChoice : public ::testing::TestWithParam<PileCase> {};

// kOpponentHand has 36 points of deadwood: with an eight it keeps 10, with 2H 28; a face card
// leaves 36, no better.
TEST_P(PileChoice, ComparesTheDeadwoodEachDrawLeaves) {
  const PileCase c = GetParam();
  TurnScene scene;
  scene.load({true, kOtherHand, c.opponent, c.stockTop, c.discardTop});
  gameManagerScript& m = scene.manager();
  const CardList hand = m.listOfCardsInTheMainOpponentHandRef;

  EXPECT_EQ(m.CheckIfMainOpponentIsDrawingACardFromTheStockPile(), c.stock);
  EXPECT_EQ(m.CheckIfMainOpponentPassesForTheFirstCard(), c.stock);
  EXPECT_EQ(m.listOfCardsInTheMainOpponentHandRef, hand);
  EXPECT_EQ(m.selectedCombiForMO.size(), c.meldedAfter);
  EXPECT_EQ(m.selectedCombiForMO.contains(scene.ref(c.discardTop)), c.meldedAfter > 6);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PileChoice,
    ::testing::Values(
        PileCase{"EqualScoresGoToTheStock", kOpponentHand, "8H", "8D", true, 9},
        PileCase{"ABetterDiscardIsTaken", kOpponentHand, "2H", "8D", false, 9},
        PileCase{"ABetterStockCardIsDrawn", kOpponentHand, "8D", "2H", true, 6},
        PileCase{"NoHelpTakesTheLowerRankedDiscard", kOpponentHand, "KD", "JC", false, 6},
        PileCase{"NoHelpDrawsTheLowerRankedStockCard", kOpponentHand, "JC", "KD", true, 6},
        PileCase{"NoHelpEqualRanksGoToTheStock", kOpponentHand, "KD", "KC", true, 6},
        // TH melds all eleven cards: nothing is left to discard, and the trial scores 0.
        PileCase{"ABigGinTrialScoresZero", "AC 2C 3C 4D 5D 6D 7H 8H 9H JH", "KD", "TH", false, 11}),
    [](const auto& info) { return std::string(info.param.name); });

struct DiscardCase {
  const char* name;
  std::string_view opponent;  // with the stock's top card, its eleven cards
  const char* drawn;
  int opponentChosen;           // level - 1
  const char* justTaken;        // "" for none
  std::vector<int> draws;       // the random draws after the shuffle
  const char* discards;         // one per decision, from round 1
  std::vector<int> drawRanges;  // the upper bound of each random draw
};

void PrintTo(const DiscardCase& c, std::ostream* os) { *os << c.name; }

class DiscardChoice : public ::testing::TestWithParam<DiscardCase> {};

// Hand order after the draw: 2C 3C 4C 5D 6D 7D 8S 8C KH QS 9C; unmatched 8S 8C KH QS 9C.
TEST_P(DiscardChoice, FollowsTheLevel) {
  const DiscardCase c = GetParam();
  TurnScene scene;
  scene.load({true, kOtherHand, c.opponent, c.drawn, "KC"}, c.draws, c.opponentChosen);
  gameManagerScript& m = scene.manager();
  m.ToDoWhenMainOpponentIsDrawingACardFromTheStockPile();
  m.UpdateSelectedCombiGeneral();
  if (*c.justTaken != '\0') m.lastCardRefDrawn = scene.ref(c.justTaken);
  scene.random.clearDraws();

  CardList chosen;
  const std::vector<std::string> expected = splitCodes(c.discards);
  for (std::size_t round = 1; round <= expected.size(); ++round) {
    EXPECT_EQ(m.currentRound, static_cast<int>(round));
    m.CheckWhichCardTheMainOpponentIsDiscarding();
    chosen.push_back(m.refCardTheMainOpponentIsDiscarding);
  }
  EXPECT_EQ(scene.handCodes(chosen), c.discards);
  std::vector<int> ranges;
  for (const platform::RandomDraw& draw : scene.random.draws()) ranges.push_back(draw.maxExclusive);
  EXPECT_EQ(ranges, c.drawRanges);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DiscardChoice,
    ::testing::Values(
        DiscardCase{"LevelOneAlwaysRandom",
                    kOpponentHand,
                    "9C",
                    0,
                    "",
                    {4, 5, 10},
                    "6D 7D 9C",
                    {11, 11, 11}},
        DiscardCase{"LevelThreeTheThirdAndSixth",
                    kOpponentHand,
                    "9C",
                    2,
                    "",
                    {0, 1},
                    "KH KH 2C KH KH 3C",
                    {11, 11}},
        DiscardCase{"RandomNeverTheCardJustTaken",
                    kOpponentHand,
                    "9C",
                    0,
                    "2C",
                    {0, 0, 2},
                    "4C",
                    {11, 11, 11}},
        // The highest unmatched card was just taken: another unmatched card at random.
        DiscardCase{
            "HighestJustTakenAnotherUnmatched", kOpponentHand, "9C", 5, "KH", {2, 3}, "QS", {5, 5}},
        // The only unmatched card was just taken: any other card of the hand.
        DiscardCase{"OnlyUnmatchedJustTakenAnyOther",
                    "AC 2C 3C 4D 5D 6D 7H 8H 9H TH",
                    "KS",
                    5,
                    "KS",
                    {10, 0},
                    "AC",
                    {11, 11}}),
    [](const auto& info) { return std::string(info.param.name); });

class Knock : public ::testing::TestWithParam<int> {};

// It takes the face-up 5H, which leaves 5 points after discarding KH, and knocks at once; the
// knock's discard is the highest unmatched card at every level, not a random one.
TEST_P(Knock, AtTheFirstChanceAtEveryLevel) {
  TurnScene scene;
  scene.load({true, kMainPlayerHand, "AC 2C 3C 4D 5D 6D 7S 8S 9S KH", "JD QH", "5H"}, {},
             GetParam());
  gameManagerScript& m = scene.manager();
  ASSERT_TRUE(scene.pressMainButton());
  scene.harness.advanceSeconds(1.0);
  EXPECT_TRUE(m.handIsFinished);
  EXPECT_EQ(m.gameStatus, GameStatus::kOpponentsTurn);
  EXPECT_EQ(m.currentRound, 1);
  EXPECT_EQ(m.listOfCardsInTheDiscardPileRef.back(), scene.ref("KH"));
  EXPECT_EQ(m.listOfCardsInTheMainOpponentHandRef.size(), 10);
  EXPECT_EQ(scene.moves(), "MP pass; MO take discard; MO knock; MO discard discard");
  const MoveEvent& knock = m.moveLog.events[2];
  EXPECT_EQ(knock.hand->size(), 11u);
  EXPECT_FALSE(knock.currentRound.has_value());
  scene.expectEveryCardOnce();
}

INSTANTIATE_TEST_SUITE_P(Levels, Knock, ::testing::Values(0, 9),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace game::test

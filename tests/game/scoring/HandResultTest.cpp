// The hand result, bonus and score of a knocked or drawn hand, as the hand-score menu shows them
// and as its continue press stores them. Each case sets the two final hands on a real table and
// runs the lay off, so the counts are those after it.

#include <string>

#include <gtest/gtest.h>

#include "game/scoring/HandResult.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

enum class End { MainPlayerKnocks, OpponentKnocks, Draw };

struct ResultCase {
  const char* name;
  End end;
  const char* handMP;
  const char* handMO;
  int deadwoodMP;  // after the lay off
  int deadwoodMO;
  HandResult handResult;
  BonusType bonusType;
  int handScore;
  // handScoreText[0], [2], [3] ("NAME" stands for the opponent's name) and handScorePoints[0..2].
  const char* headline;
  const char* bonusCaption;
  const char* winnerLine;
  const char* pointsMP;
  const char* pointsMO;
  const char* bonusText;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

// The main player's usual knock: AS-3S, 4H-6H and three eights, 7D left (7 points).
constexpr const char* kKnockWith7 = "AS 2S 3S 4H 5H 6H 8C 8D 8S 7D";
// Gin with ten cards, and big gin with eleven.
constexpr const char* kGin = "AS 2S 3S 4S 4H 5H 6H 8C 8D 8S";
constexpr const char* kBigGin = "AS 2S 3S 4S 4H 5H 6H 8C 8D 8S 8H";
// 42 points unmelded, of which 5S and 7H lay off on kGin: 30 after.
constexpr const char* kThirtyAfterTheLayOff = "KD QD JC 5S 7H AC 2C 3C";

const ResultCase kCases[] = {
    // 4S and 7H lay off: 31 - 11.
    {"KnockerWins", End::MainPlayerKnocks, kKnockWith7, "KD JC 4S 7H 5C 6C 7C 2D 3D 4D", 7, 20,
     HandResult::MainPlayerWins, BonusType::None, 13, "YOU WIN", "No bonus", "YOU WIN", "- 7",
     "+ 20", "0"},
    {"EqualCountsUndercut", End::MainPlayerKnocks, kKnockWith7, "5C 6C 7C 2D 3D 4D JH QH KH 7S", 7,
     7, HandResult::MainOpponentWins, BonusType::Undercut, 25, "YOU LOSE", "Undercut", "NAME WINS",
     "+ 7", "- 7", "+ 25"},
    {"LowerCountUndercuts", End::MainPlayerKnocks, kKnockWith7, "5C 6C 7C 2D 3D 4D JH QH KH 5S", 7,
     5, HandResult::MainOpponentWins, BonusType::Undercut, 27, "YOU LOSE", "Undercut", "NAME WINS",
     "+ 7", "- 5", "+ 25"},
    {"OpponentUndercutOnEqualCounts", End::OpponentKnocks, "5C 6C 7C JH QH KH 9D TD JD 3D",
     "AS 2S 3S 4H 5H 6H 8C 8D 8S 3C", 3, 3, HandResult::MainPlayerWins, BonusType::Undercut, 25,
     "YOU WIN", "Undercut", "YOU WIN", "- 3", "+ 3", "+ 25"},
    {"OpponentKnockerWins", End::OpponentKnocks, "KH KD", "AS 2S 3S 4H 5H 6H 8C 8D 8S 2D", 20, 2,
     HandResult::MainOpponentWins, BonusType::None, 18, "YOU LOSE", "No bonus", "NAME WINS", "+ 20",
     "- 2", "0"},
    {"Gin", End::MainPlayerKnocks, kGin, kThirtyAfterTheLayOff, 0, 30, HandResult::MainPlayerWins,
     BonusType::Gin, 55, "YOU WIN", "Gin", "YOU WIN", "- 0", "+ 30", "+ 25"},
    {"BigGin", End::MainPlayerKnocks, kBigGin, kThirtyAfterTheLayOff, 0, 30,
     HandResult::MainPlayerWins, BonusType::BigGin, 61, "YOU WIN", "Big Gin", "YOU WIN", "- 0",
     "+ 30", "+ 31"},
    // 5S and 7H lay off and leave the main player nothing: the tie at zero is the knocker's.
    {"TieAtZeroIsTheKnockers", End::OpponentKnocks, "5S 7H 9C 9D 9H JC QC KC", kGin, 0, 0,
     HandResult::MainOpponentWins, BonusType::Gin, 25, "YOU LOSE", "Gin", "NAME WINS", "+ 0", "- 0",
     "+ 25"},
    {"Draw", End::Draw, kKnockWith7, "KH KD", 7, 20, HandResult::Draw, BonusType::None, 0,
     "IT'S A DRAW", "No bonus", "IT'S A DRAW", "-", "-", "0"},
};

class HandScore : public ::testing::TestWithParam<ResultCase> {};

TEST_P(HandScore, IsDecidedShownAndStoredOnce) {
  const ResultCase& c = GetParam();
  TableScene scene;
  scene.storeWhoPlaysFirst(true);  // nothing moves until the main player does
  scene.preferences.setInt("scoreMP", 10);
  scene.preferences.setInt("scoreMO", 20);
  scene.load();
  scene.finishDeal();
  gameManagerScript& m = scene.manager();
  const auto handOf = [&](const char* text) {
    CardList hand;
    for (const std::string& code : splitCodes(text)) {
      for (int ref = 0; ref < kNumberOfCards; ++ref) {
        if (m.cardDealingOrder[ref] == faceOf(code)) hand.push_back(ref);
      }
    }
    return hand;
  };
  m.listOfCardsInTheMainPlayerHandRef = handOf(c.handMP);
  m.listOfCardsInTheMainOpponentHandRef = handOf(c.handMO);
  m.UpdateSelectedCombiGeneral();
  if (c.end == End::Draw) {
    m.handResult = HandResult::Draw;
    m.bonusType = BonusType::None;
  } else {
    m.mainPlayerHasKnocked = c.end == End::MainPlayerKnocks;
    m.UpdateListOfFinalSelectedCombiToLayOff();
    m.UpdateHandResultAndBonusType(m.mainPlayerHasKnocked);
  }
  EXPECT_EQ(m.GetDeadwoodPointsForMP(), c.deadwoodMP);
  EXPECT_EQ(m.GetDeadwoodPointsForMO(), c.deadwoodMO);
  EXPECT_EQ(m.handResult, c.handResult);
  EXPECT_EQ(m.bonusType, c.bonusType);
  EXPECT_EQ(m.calculateTotalHandScoreInt(), c.handScore);

  m.UpdateHandScoreText();
  scene.harness.advanceSeconds(1.2);  // the count-up
  std::string winnerLine = c.winnerLine;
  if (winnerLine == "NAME WINS") winnerLine = m.listOfAllOpponents[m.opponentChosen].name + " WINS";
  EXPECT_EQ(m.handScoreText[0]->text, c.headline);
  EXPECT_EQ(m.handScoreText[1]->text, m.listOfAllOpponents[m.opponentChosen].name);
  EXPECT_EQ(m.handScoreText[2]->text, c.bonusCaption);
  EXPECT_EQ(m.handScoreText[3]->text, winnerLine);
  EXPECT_EQ(m.handScorePoints[0]->text, c.pointsMP);
  EXPECT_EQ(m.handScorePoints[1]->text, c.pointsMO);
  EXPECT_EQ(m.handScorePoints[2]->text, c.bonusText);
  EXPECT_EQ(m.handScorePoints[3]->text, std::to_string(c.handScore));

  // Continue: the winner's total grows by the hand score and the next hand is dealt.
  m.ButtonNewGameInHandScoreMenu();
  EXPECT_EQ(scene.manager().handResult, HandResult::NotDecided);  // a fresh table
  const bool mpWon = c.handResult == HandResult::MainPlayerWins;
  const bool moWon = c.handResult == HandResult::MainOpponentWins;
  EXPECT_EQ(scene.preferences.getInt("scoreMP"), 10 + (mpWon ? c.handScore : 0));
  EXPECT_EQ(scene.preferences.getInt("scoreMO"), 20 + (moWon ? c.handScore : 0));
}

INSTANTIATE_TEST_SUITE_P(Table, HandScore, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A first won hand creates its key.
TEST(HandScoreStore, CreatesTheWinnersKey) {
  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  scene.load();
  gameManagerScript& m = scene.manager();
  m.handResult = HandResult::MainOpponentWins;
  m.UpdateScoreMPMOPreferences();
  EXPECT_TRUE(scene.preferences.hasKey("scoreMO"));
  EXPECT_FALSE(scene.preferences.hasKey("scoreMP"));
}

}  // namespace
}  // namespace game::test

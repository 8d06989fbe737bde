// The end of a hand on the real table: the worked example of a knock to the card and the offset,
// the knocks that still lay off (gin, big gin, a group's fourth card), the opponent's knock
// undercut, a drawn hand, and the second presses that must do nothing.

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scoring/HandResult.h"
#include "platform/scene/Engine.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

class HandEnd : public TurnScene {
 public:
  // The main player takes the face-up card and knocks; the time of the knock.
  double takeAndKnock() {
    EXPECT_TRUE(press(manager().listOfCardsInTheDiscardPileRef.back()));
    harness.advanceSeconds(0.5);
    EXPECT_TRUE(manager().mainButtonRef->activeSelf());
    EXPECT_TRUE(pressMainButton());
    return harness.engine().time();
  }
  void advanceTo(double t) { harness.advanceSeconds(t - harness.engine().time()); }

  std::vector<std::string> melds(const FinalSelectedCombiList& lists) {
    std::vector<std::string> result;
    for (const CardList& meld : lists) {
      if (!meld.empty()) result.push_back(handCodes(meld));
    }
    return result;
  }
  std::string listCodes(const std::vector<int>& refs) {
    CardList list;
    for (int c : refs) list.push_back(c);
    return handCodes(list);
  }
  // How far right of its lay-off spot each card of a meld row rests.
  std::map<std::string, float> row(int spotRef) {
    std::map<std::string, float> offsets;
    for (int c = 0; c < kNumberOfCards; ++c) {
      if (manager().listOfAllShuffledCards[c].spotRef == spotRef) {
        offsets[handCodes(CardList{c})] = cardPosition(c).x - spotPosition(spotRef).x;
      }
    }
    return offsets;
  }
  std::string word(bool mainPlayerSide) {
    return (mainPlayerSide ? manager().congratsMPText : manager().congratsMOText)->text;
  }
};

void expectRow(const std::map<std::string, float>& actual,
               const std::map<std::string, float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [code, offset] : expected) {
    ASSERT_EQ(actual.count(code), 1u) << code;
    EXPECT_NEAR(actual.at(code), offset, 1e-4) << code;
  }
}

TEST(HandEndExample, KnockLaysOffAndLaysOutToTheCard) {
  HandEnd s;
  s.load({true, "7D 3S KC 7H 5S AH 6S 7C 9D 4S", "2S 8S QH QD QC 4D 5D 6D JH 3C", "", "7S"});
  gameManagerScript& m = s.manager();
  const double knock = s.takeAndKnock();

  // KC, the highest deadwood card, goes; "KNOCK" shows at once.
  EXPECT_EQ(s.moves(), "MP take discard; MP knock; MP discard discard");
  EXPECT_EQ(s.handCodes(CardList{m.moveLog.events.back().card}), "KC");
  EXPECT_EQ(m.listOfCardsInTheMainPlayerHandRef.size(), 10);
  s.harness.step();
  EXPECT_EQ(s.word(true), "KNOCK");

  s.advanceTo(knock + 6.5);
  // 2S goes to the front of the spade sequence; 8S stays, one card per sequence, and the sevens
  // take nothing, 7S lying in the sequence.
  EXPECT_EQ(s.melds(m.finalSelectedCombiListMP),
            (std::vector<std::string>{"2S 3S 4S 5S 6S 7S", "7D 7H 7C"}));
  EXPECT_EQ(s.melds(m.finalSelectedCombiListMO),
            (std::vector<std::string>{"4D 5D 6D", "QH QD QC"}));
  EXPECT_EQ(s.listCodes(m.listOfAddedCardsFromOnePLayerToTheOther), "2S");
  EXPECT_EQ(m.listOfShiftToLayOffForAddedCards, std::vector<float>{0.0f});
  expectRow(s.row(SpotNumbering::kLayOffMP), {{"2S", 0.0f},
                                              {"3S", 0.4f},
                                              {"4S", 0.8f},
                                              {"5S", 1.2f},
                                              {"6S", 1.6f},
                                              {"7S", 2.0f},
                                              {"7D", 3.4f},
                                              {"7H", 3.8f},
                                              {"7C", 4.2f}});
  expectRow(s.row(SpotNumbering::kLayOffMO),
            {{"4D", 0.0f}, {"5D", 0.4f}, {"6D", 0.8f}, {"QH", 2.2f}, {"QD", 2.6f}, {"QC", 3.0f}});
  // The rest stays in the hands, face up.
  EXPECT_EQ(m.listOfAllShuffledCards[s.ref("8S")].spotType, SpotType::kMainOpponentHand);
  EXPECT_EQ(m.listOfAllShuffledCards[s.ref("AH")].spotType, SpotType::kMainPlayerHand);
  for (int c = 0; c < kNumberOfCards; ++c)
    EXPECT_TRUE(m.listOfAllShuffledCards[c].cardVisible) << c;

  // Both counts after the lay off: A9 and 8S JH 3C.
  EXPECT_EQ(m.deadwoodScoreText->text, "10");
  EXPECT_TRUE(m.deadwoodMOContainer->activeSelf());
  EXPECT_EQ(m.deadwoodMOScoreText->text, "21");
  EXPECT_EQ(m.handResult, HandResult::MainPlayerWins);
  EXPECT_EQ(m.bonusType, BonusType::None);
  EXPECT_EQ(m.calculateTotalHandScoreInt(), 11);
  EXPECT_EQ(s.word(false), "LAY OFF");
  EXPECT_EQ(s.word(true), "WIN");
  // The piles and the button are gone.
  EXPECT_FALSE(m.mainButtonRef->activeSelf());
  for (int c : m.listOfCardsInStockPile) {
    EXPECT_FALSE(m.listOfAllShuffledCards[c].cardObject->activeSelf());
  }

  // The menu waits 3 s and 0.3 s for each of the 15 cards of the rows, from the routine's start.
  EXPECT_EQ(m.GetNumberOfCardsInAllFinalSelectCombiList(), 15);
  const double opens = knock + m.cardSpeed + 15 * m.cardSpeed + 3.0;
  s.advanceTo(opens - 0.05);
  EXPECT_FALSE(m.handScoreMenu->activeSelf());
  EXPECT_FALSE(m.gameIsPaused);
  s.advanceTo(opens + 0.05);
  EXPECT_TRUE(m.handScoreMenu->activeSelf());
  EXPECT_TRUE(m.gameIsPaused);
  EXPECT_EQ(m.handScoreText[0]->text, "YOU WIN");
}

struct KnockCase {
  const char* name;
  Deal deal;
  const char* buttonText;
  int handSizeAfter;
  const char* discarded;  // "" for none
  std::vector<const char*> rowMP;
  const char* laidOff;
  int deadwoodMO;
  bool layOffWord;
  BonusType bonusType;
  int handScore;
};

void PrintTo(const KnockCase& c, std::ostream* os) { *os << c.name; }

// The opponent holds 8S 8C KH QS outside its melds (36): QS fits the main player's queens.
const KnockCase kKnocks[] = {
    // Only a group card laid off: no "LAY OFF", yet QS leaves the count and ends the group.
    {"GinLaysOffAGroupsFourthCard",
     {true, "AS 2S 3S 7H 8H 9H QC QD QH 5C", kOpponentHand, "", "4S"},
     "GIN",
     10,
     "5C",
     {"AS 2S 3S 4S", "7H 8H 9H", "QC QD QH QS"},
     "QS",
     26,
     false,
     BonusType::Gin,
     51},
    {"BigGinDiscardsNothingAndLaysOff",
     {true, "AS 2S 3S 7H 8H 9H QC QD QH 4S", kOpponentHand, "", "5S"},
     "BIG GIN",
     11,
     "",
     {"AS 2S 3S 4S 5S", "7H 8H 9H", "QC QD QH QS"},
     "QS",
     26,
     false,
     BonusType::BigGin,
     57},
    // 6H below the hearts goes on the sequence: "LAY OFF".
    {"KnockLaysOffOnASequence",
     {true, "AS 2S 3S 7H 8H 9H QC QD QH KC", "2C 3C 4C 5D 6D 7D 8S 8C KH 6H", "", "4S"},
     "GIN",
     10,
     "KC",
     {"AS 2S 3S 4S", "6H 7H 8H 9H", "QC QD QH"},
     "6H",
     26,
     true,
     BonusType::Gin,
     51},
};

class Knock : public ::testing::TestWithParam<KnockCase> {};

TEST_P(Knock, StillLaysOff) {
  const KnockCase& c = GetParam();
  HandEnd s;
  s.load(c.deal);
  gameManagerScript& m = s.manager();
  ASSERT_TRUE(s.press(m.listOfCardsInTheDiscardPileRef.back()));
  s.harness.advanceSeconds(0.5);
  const std::size_t logged = m.moveLog.events.size();
  ASSERT_TRUE(s.pressMainButton());
  s.harness.step();
  EXPECT_EQ(s.word(true), c.buttonText);
  EXPECT_EQ(m.listOfCardsInTheMainPlayerHandRef.size(), c.handSizeAfter);
  if (*c.discarded != '\0') {
    ASSERT_EQ(m.moveLog.events.size(), logged + 2);
    EXPECT_EQ(s.handCodes(CardList{m.moveLog.events.back().card}), c.discarded);
  } else {
    EXPECT_EQ(m.moveLog.events.size(), logged + 1);
  }
  s.harness.advanceSeconds(6.5);
  EXPECT_EQ(s.melds(m.finalSelectedCombiListMP),
            std::vector<std::string>(c.rowMP.begin(), c.rowMP.end()));
  EXPECT_EQ(s.listCodes(m.laidOffCards), c.laidOff);
  EXPECT_EQ(m.GetDeadwoodPointsForMO(), c.deadwoodMO);
  EXPECT_EQ(s.word(false), c.layOffWord ? "LAY OFF" : "");
  EXPECT_EQ(s.word(true), "WIN");
  EXPECT_EQ(m.bonusType, c.bonusType);
  EXPECT_EQ(m.calculateTotalHandScoreInt(), c.handScore);
  // Every card of the row rests in it, the laid-off ones included.
  const std::map<std::string, float> row = s.row(SpotNumbering::kLayOffMP);
  std::size_t inRow = 0;
  for (const char* meld : c.rowMP) inRow += splitCodes(meld).size();
  EXPECT_EQ(row.size(), inRow);
  s.expectEveryCardOnce();
}

INSTANTIATE_TEST_SUITE_P(Cases, Knock, ::testing::ValuesIn(kKnocks),
                         [](const auto& info) { return std::string(info.param.name); });

// The opponent takes the face-up 5H and knocks with 5 (KH goes); the main player lays 3D off on
// its diamonds and holds nothing: undercut, with the trailing blank on the main player's side.
TEST(OpponentsKnock, UndercutByTheMainPlayer) {
  HandEnd s;
  s.load({true, "4C 5C 6C 7H 8H 9H JS QS KS 3D", "AC 2C 3C 4D 5D 6D 7S 8S 9S KH", "KC", "5H"});
  gameManagerScript& m = s.manager();
  ASSERT_TRUE(s.pressMainButton());  // pass
  ASSERT_TRUE(s.harness.runUntil([&] { return m.handIsFinished; }, 120));
  const double knock = s.harness.engine().time();
  EXPECT_EQ(s.moves(), "MP pass; MO take discard; MO knock; MO discard discard");
  EXPECT_EQ(s.handCodes(CardList{m.moveLog.events.back().card}), "KH");
  s.advanceTo(knock + 6.5);
  EXPECT_EQ(s.listCodes(m.listOfAddedCardsFromOnePLayerToTheOther), "3D");
  EXPECT_EQ(m.handResult, HandResult::MainPlayerWins);
  EXPECT_EQ(m.bonusType, BonusType::Undercut);
  EXPECT_EQ(m.calculateTotalHandScoreInt(), 30);
  EXPECT_EQ(s.word(false), "KNOCK");
  EXPECT_EQ(s.word(true), "UNDERCUT ");
  EXPECT_EQ(m.deadwoodScoreText->text, "0");
  EXPECT_EQ(m.deadwoodMOScoreText->text, "5");
  // The opponent's row comes first, laid-off card included: 10 cards, then the main player's 9.
  EXPECT_EQ(m.GetNumberOfCardsInAllFinalSelectCombiList(), 19);
  EXPECT_EQ(s.melds(m.finalSelectedCombiListMO),
            (std::vector<std::string>{"7S 8S 9S", "AC 2C 3C", "3D 4D 5D 6D"}));
  EXPECT_EQ(s.row(SpotNumbering::kLayOffMO).size(), 10u);
  EXPECT_EQ(s.row(SpotNumbering::kLayOffMP).size(), 9u);
  EXPECT_NEAR(s.row(SpotNumbering::kLayOffMO).at("3D"), 0.4f * 6 + 2, 1e-4);
  s.expectEveryCardOnce();
}

// Both hands face up, the opponent's sorted with its melds first, both counts, no rows.
TEST(DrawnHand, ShowsBothHandsAndOpensTheMenuAfterThreeSeconds) {
  HandEnd s;
  s.load(kOpponentPasses);
  s.leaveInStock(3);
  gameManagerScript& m = s.manager();
  ASSERT_TRUE(s.pressMainButton());
  s.harness.advanceSeconds(1.5);
  ASSERT_TRUE(s.press(s.ref("QD")));
  const double drawn = s.harness.engine().time();
  s.advanceTo(drawn + 1.0);
  for (int c = 0; c < kNumberOfCards; ++c)
    EXPECT_TRUE(m.listOfAllShuffledCards[c].cardVisible) << c;
  EXPECT_EQ(s.row(SpotNumbering::kLayOffMP).size(), 0u);
  EXPECT_EQ(s.row(SpotNumbering::kLayOffMO).size(), 0u);
  EXPECT_EQ(s.handCodes(m.listOfCardsInTheMainOpponentHandRef), "2C 3C 4C 5D 6D 7D 8S 8C QS KH");
  EXPECT_TRUE(m.deadwoodMOContainer->activeSelf());
  EXPECT_EQ(m.deadwoodMOScoreText->text, "36");
  EXPECT_EQ(s.word(true), "IT'S A DRAW!");
  const double opens = drawn + m.cardSpeed + 3.0;
  s.advanceTo(opens - 0.05);
  EXPECT_FALSE(m.handScoreMenu->activeSelf());
  s.advanceTo(opens + 0.05);
  EXPECT_TRUE(m.handScoreMenu->activeSelf());
  EXPECT_EQ(m.handScoreText[0]->text, "IT'S A DRAW");
}

// Mended: the button stays on screen until the end-of-hand routine's wait is over; pressing it
// again knocks no second time (no second discard, no second lay off).
TEST(MendedFaults, ASecondPressOfTheKnockButtonDoesNothing) {
  HandEnd s;
  s.load({true, "7D 3S KC 7H 5S AH 6S 7C 9D 4S", "2S 8S QH QD QC 4D 5D 6D JH 3C", "", "7S"});
  gameManagerScript& m = s.manager();
  s.takeAndKnock();
  const std::size_t pile = m.listOfCardsInTheDiscardPileRef.size();
  ASSERT_TRUE(m.mainButtonRef->activeSelf());
  ASSERT_TRUE(s.pressMainButton());
  EXPECT_EQ(s.moves(), "MP take discard; MP knock; MP discard discard");
  EXPECT_EQ(m.listOfCardsInTheMainPlayerHandRef.size(), 10);
  EXPECT_EQ(m.listOfCardsInTheDiscardPileRef.size(), pile);
  s.harness.advanceSeconds(6.5);
  EXPECT_EQ(s.listCodes(m.listOfAddedCardsFromOnePLayerToTheOther), "2S");
  EXPECT_EQ(m.listOfShiftToLayOffForAddedCards.size(), 1u);
  EXPECT_EQ(s.melds(m.finalSelectedCombiListMP)[0], "2S 3S 4S 5S 6S 7S");
}

// Mended: a card one rank above one of the knocker's sequences and one below another of the same
// suit is laid off once, on the first sequence, and flies once.
TEST(MendedFaults, ACardFittingTwoSequencesIsLaidOffOnce) {
  HandEnd s;
  s.load({true, "3S 4S 5S 7S 8S 9S QC QD QH KC", "6S 2C 3C 4C 5D 6D 7D 8C KH JD", "", "AH"});
  gameManagerScript& m = s.manager();
  s.takeAndKnock();
  s.harness.advanceSeconds(6.5);
  EXPECT_EQ(s.listCodes(m.listOfAddedCardsFromOnePLayerToTheOther), "6S");
  EXPECT_EQ(s.melds(m.finalSelectedCombiListMP),
            (std::vector<std::string>{"3S 4S 5S 6S", "7S 8S 9S", "QC QD QH"}));
  EXPECT_EQ(m.listOfShiftToLayOffForAddedCards, std::vector<float>{1.2f});
  EXPECT_NEAR(s.row(SpotNumbering::kLayOffMP).at("6S"), 1.2f, 1e-4);
  EXPECT_EQ(m.GetNumberOfCardsInAllFinalSelectCombiList(), 10 + 6);
}

}  // namespace
}  // namespace game::test

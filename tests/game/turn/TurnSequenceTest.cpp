// The turn sequence after the first-card offer (whose own transitions are its four roads): draws,
// discards and the turn passing, the stock-pile limit, and the two knocks that end a hand. And the
// knock button.

#include <gtest/gtest.h>

#include "game/turn/GameStatus.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

// The main player melds all but 5C: any card drawn allows a knock.
constexpr Deal kMainPlayerCanKnock{true, "AS 2S 3S 7H 8H 9H QC QD 5C QH", kOpponentHand, "9C JD 2D",
                                   "KC"};
// The opponent holds 10 points of deadwood (KH): it takes the face-up 5H and knocks.
constexpr Deal kOpponentCanKnock{true, kMainPlayerHand, "AC 2C 3C 4D 5D 6D 7S 8S 9S KH", "JD QH 2H",
                                 "5H"};

struct TransitionCase {
  const char* name;
  Deal deal;
  int stockLeft;  // cards left in the stock pile before play; 0 for all 31
  void (*play)(TurnScene&);
  int status;
  bool handIsFinished;
  const char* moves;
};

void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

void settle(TurnScene& s, double seconds = 1.5) { s.harness.advanceSeconds(seconds); }

// Into the draw step: the main player passes and the opponent takes the face-up 9C.
void intoTheDrawStep(TurnScene& s) {
  ASSERT_TRUE(s.pressMainButton());
  settle(s);
  ASSERT_EQ(s.manager().gameStatus, GameStatus::kMainPlayerDraws);
}

const TransitionCase kTransitions[] = {
    {"DrawStepDrawsFromTheStock", kOpponentTakes, 0,
     [](TurnScene& s) {
       intoTheDrawStep(s);
       ASSERT_TRUE(s.pressStock());
     },
     2, false, "MP pass; MO take discard; MO discard discard; MP draw stock"},
    {"DrawStepDrawsFromTheDiscardPile", kOpponentTakes, 0,
     [](TurnScene& s) {
       intoTheDrawStep(s);
       ASSERT_TRUE(s.press(s.manager().listOfCardsInTheDiscardPileRef.back()));
     },
     2, false, "MP pass; MO take discard; MO discard discard; MP draw discard"},
    {"DiscardPassesTheTurn", kOpponentPasses, 0,
     [](TurnScene& s) {
       ASSERT_TRUE(s.press(s.ref("KC")));
       settle(s);
       ASSERT_TRUE(s.press(s.ref("QD")));
     },
     3, false, "MP take discard; MP discard discard"},
    {"OpponentsDiscardReturnsTheTurn", kOpponentPasses, 0,
     [](TurnScene& s) {
       ASSERT_TRUE(s.press(s.ref("KC")));
       settle(s);
       ASSERT_TRUE(s.press(s.ref("QD")));
       settle(s);
     },
     1, false, "MP take discard; MP discard discard; MO draw stock; MO discard discard"},
    {"ThreeCardsInTheStockGoOn", kOpponentPasses, 3,
     [](TurnScene& s) {
       ASSERT_TRUE(s.press(s.ref("KC")));
       settle(s);
       ASSERT_TRUE(s.press(s.ref("QD")));
     },
     3, false, "MP take discard; MP discard discard"},
    {"OpponentsDiscardLeavingTwoIsADraw", kOpponentPasses, 3,
     [](TurnScene& s) {
       ASSERT_TRUE(s.press(s.ref("KC")));
       settle(s);
       ASSERT_TRUE(s.press(s.ref("QD")));
       settle(s);
     },
     3, true,
     "MP take discard; MP discard discard; MO draw stock; MO discard discard; MO draw-ending"},
    {"MainPlayersDiscardLeavingTwoIsADraw", kOpponentPasses, 3,
     [](TurnScene& s) {
       ASSERT_TRUE(s.pressMainButton());
       settle(s);
       ASSERT_TRUE(s.press(s.ref("QD")));
     },
     2, true, "MP pass; MO pass; MP draw stock forced; MP discard discard; MP draw-ending"},
    {"KnockAfterDrawingTheThirdLastCard", kMainPlayerCanKnock, 3,
     [](TurnScene& s) {
       ASSERT_TRUE(s.pressMainButton());
       settle(s);
       ASSERT_TRUE(s.pressMainButton());
     },
     2, true, "MP pass; MO pass; MP draw stock forced; MP knock; MP discard discard"},
    {"OpponentKnocksAtTheFirstChance", kOpponentCanKnock, 0,
     [](TurnScene& s) {
       ASSERT_TRUE(s.pressMainButton());
       settle(s);
     },
     3, true, "MP pass; MO take discard; MO knock; MO discard discard"},
};

class Transition : public ::testing::TestWithParam<TransitionCase> {
 protected:
  TurnScene scene;
};

TEST_P(Transition, LeadsToItsState) {
  const TransitionCase c = GetParam();
  scene.load(c.deal);
  if (c.stockLeft > 0) scene.leaveInStock(c.stockLeft);
  c.play(scene);
  settle(scene, 0.4);
  gameManagerScript& m = scene.manager();
  EXPECT_EQ(m.gameStatus, c.status);
  EXPECT_EQ(m.handIsFinished, c.handIsFinished);
  EXPECT_EQ(scene.moves(), c.moves);
  scene.expectEveryCardOnce();
  if (c.handIsFinished) {
    // Play has stopped: no sign is left, and touches do nothing.
    EXPECT_EQ(scene.litAreas(), std::vector<int>{});
    EXPECT_FALSE(scene.helpShown());
    EXPECT_FALSE(m.sortButtonObject->activeSelf());
    const std::size_t logged = m.moveLog.events.size();
    scene.touch(m.listOfCardsInStockPile.back());
    scene.touch(m.listOfCardsInTheMainPlayerHandRef[0]);
    m.MainButtonToDo();
    settle(scene);
    EXPECT_EQ(m.moveLog.events.size(), logged);
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, Transition, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawEnding, IsADrawWithoutBonus) {
  TurnScene scene;
  scene.load(kOpponentPasses);
  scene.leaveInStock(3);
  ASSERT_TRUE(scene.pressMainButton());
  settle(scene);
  ASSERT_TRUE(scene.press(scene.ref("QD")));
  EXPECT_EQ(scene.manager().handResult, HandResult::Draw);
  EXPECT_EQ(scene.manager().bonusType, BonusType::None);
  EXPECT_EQ(scene.manager().listOfCardsInStockPile.size(), 2u);
}

TEST(KnockButton, TextFollowsTheMeldedCards) {
  EXPECT_EQ(gameManagerScript::GetCorrectMainButtonText(cards("")), "KNOCK");
  EXPECT_EQ(gameManagerScript::GetCorrectMainButtonText(cards("AS 2S 3S 4S 5S 6S 7S 8S 9S")),
            "KNOCK");
  EXPECT_EQ(gameManagerScript::GetCorrectMainButtonText(cards("AS 2S 3S 4S 5S 6S 7S 8S 9S TS")),
            "GIN");
  EXPECT_EQ(gameManagerScript::GetCorrectMainButtonText(cards("AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS")),
            "BIG GIN");
}

// Taking the face-up card hides "PASS" and shows the knock text left of the piles.
TEST(KnockButton, ShowsLeftOfThePilesWhenTheElevenCardsAllowAKnock) {
  TurnScene scene;
  scene.load(kMainPlayerCanKnock);
  gameManagerScript& m = scene.manager();
  ASSERT_TRUE(scene.press(scene.ref("KC")));
  EXPECT_TRUE(m.mainButtonRef->activeSelf());
  EXPECT_TRUE(m.mainButtonIsAKnockButton);
  EXPECT_EQ(m.mainButtonRef->getComponent<platform::RectTransform>()->anchoredPosition,
            (platform::Vec2{-200.0f, 0.0f}));
  scene.harness.advanceSeconds(0.4);
  ASSERT_TRUE(scene.press(scene.ref("KC")));  // the card just taken: a hint, the button stays
  scene.harness.advanceSeconds(0.25);
  EXPECT_EQ(scene.litAreas(), (std::vector<int>{0, 4}));
  ASSERT_TRUE(scene.press(scene.ref("5C")));
  EXPECT_FALSE(m.mainButtonRef->activeSelf());
  EXPECT_TRUE(m.mainButtonIsAKnockButton);  // never cleared in a hand
}

}  // namespace
}  // namespace game::test

// One scripted hand from the deal to the opponent's knock, through the pointer alone: every move
// in the log with what the opponent decided from, the help text at each step, and every card in
// one place after every move.

#include <gtest/gtest.h>

#include "game/turn/GameStatus.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

TEST(MoveLog, RecordsAScriptedHandMoveByMove) {
  TurnScene scene;
  scene.load(kOpponentPasses);
  gameManagerScript& m = scene.manager();
  auto settle = [&](double seconds) { scene.harness.advanceSeconds(seconds); };
  const std::vector<int> dealt{10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

  // The opponent passes KC: the stock's 9C would leave it 35 points, KC 36.
  EXPECT_EQ(scene.helpText(), "Draw this first card or pass.");
  ASSERT_TRUE(scene.pressMainButton());
  EXPECT_EQ(m.gameStatus, GameStatus::kMainPlayerMustDrawFromStock);
  EXPECT_EQ(scene.helpText(), "Your Opponent has passed.\nDraw a card from the stock pile.");
  settle(1.4);
  EXPECT_EQ(m.gameStatus, GameStatus::kMainPlayerDiscards);
  scene.expectEveryCardOnce();

  // QC goes; the opponent finds QH on the stock no better than QC and, on equal ranks, draws it,
  // then discards KH, its first highest unmatched card.
  ASSERT_TRUE(scene.press(scene.ref("QC")));
  EXPECT_FALSE(scene.mainPlayerOutlined());
  settle(1.5);  // its discard flies after its draw has landed
  EXPECT_EQ(m.gameStatus, GameStatus::kMainPlayerDraws);
  EXPECT_TRUE(scene.mainPlayerOutlined());
  scene.expectEveryCardOnce();

  // KH from the discard pile cannot go back at once; QD goes.
  ASSERT_TRUE(scene.press(scene.ref("KH")));
  settle(0.4);
  ASSERT_TRUE(scene.press(scene.ref("KH")));
  EXPECT_EQ(scene.helpText(), "You can't discard the card you just drawn.");
  EXPECT_TRUE(scene.helpShown());
  ASSERT_TRUE(scene.press(scene.ref("QD")));
  settle(0.3);  // the discard's help routine waits for the hint's step
  EXPECT_FALSE(scene.helpShown());

  // QD gives the opponent three queens and 8 points after discarding 8S: it knocks.
  settle(1.0);
  EXPECT_TRUE(m.handIsFinished);
  scene.expectEveryCardOnce();

  EXPECT_EQ(scene.moves(),
            "MP pass; MO pass; MP draw stock forced; MP discard discard; MO draw stock; "
            "MO discard discard; MP draw discard; MP discard discard; MO draw discard; MO knock; "
            "MO discard discard");
  const std::vector<MoveEvent>& e = m.moveLog.events;
  ASSERT_EQ(e.size(), 11u);
  const auto card = [&](std::size_t i) { return scene.handCodes(CardList{e[i].card}); };
  EXPECT_EQ(card(2) + " " + card(3) + " " + card(4) + " " + card(5) + " " + card(6) + " " +
                card(7) + " " + card(8) + " " + card(10),
            "9C QC QH KH KH QD QD 8S");
  EXPECT_NEAR(e[2].t - e[0].t, 1.0, 0.02);  // the automatic draw
  EXPECT_NEAR(e[4].t - e[3].t, 0.5, 0.02);  // the opponent's thinking
  EXPECT_NEAR(e[8].t - e[7].t, 0.5, 0.02);

  // What each decision of the opponent saw.
  EXPECT_EQ(e[1].hand, dealt);
  EXPECT_EQ(e[1].stockTop, scene.ref("9C"));
  EXPECT_EQ(e[1].discardTop, scene.ref("KC"));
  EXPECT_EQ(e[4].hand, dealt);
  EXPECT_EQ(e[4].stockTop, scene.ref("QH"));
  EXPECT_EQ(e[4].discardTop, scene.ref("QC"));
  std::vector<int> eleven = dealt;
  eleven.push_back(scene.ref("QH"));
  EXPECT_EQ(e[5].hand, eleven);
  EXPECT_EQ(e[5].currentRound, 1);
  EXPECT_EQ(e[5].random, false);
  EXPECT_EQ(e[8].stockTop, scene.ref("2H"));
  EXPECT_EQ(e[8].discardTop, scene.ref("QD"));
  EXPECT_EQ(e[9].hand->size(), 11u);
  for (std::size_t i : {0u, 2u, 3u, 6u, 7u}) {
    EXPECT_EQ(e[i].who, "MP");
    EXPECT_FALSE(e[i].hand.has_value());
  }
}

}  // namespace
}  // namespace game::test

// The observable state of a hand, keyed by the game's own names.

#include <gtest/gtest.h>

#include "game/table/SpotNumbering.h"
#include "game/table/StateDump.h"
#include "game/turn/GameStatus.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

// Loads a hand with a known first player, lets the deal finish and compares the JSON from
// dumpState() with the manager it was taken from and with fixed values. The order matters: dumped
// before finishDeal(), the animation and dealing flags would still be up and the cards not yet on
// their spots.
TEST(StateDump, HoldsTheDeckHandsPilesFlagsCardsAndLabelsAfterTheDeal) {
  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  scene.load();
  scene.finishDeal();
  const gameManagerScript& manager = scene.manager();
  const nlohmann::json state = dumpState(manager);
  EXPECT_EQ(state["cardDealingOrder"], manager.cardDealingOrder);
  // Only the size is checked, since this hand is sorted during the deal and its order depends on
  // the faces. The opponent's list stays in dealing order.
  EXPECT_EQ(state["listOfCardsInTheMainPlayerHandRef"].size(), 10u);
  EXPECT_EQ(state["listOfCardsInTheMainOpponentHandRef"],
            nlohmann::json({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  EXPECT_EQ(state["listOfCardsInStockPile"].size(), 31u);
  EXPECT_EQ(state["listOfCardsInStockPile"].back(), 50);
  EXPECT_EQ(state["listOfCardsInTheDiscardPileRef"], nlohmann::json({51}));
  EXPECT_EQ(state["gameStatus"], GameStatus::kFirstCardOffer);
  EXPECT_EQ(state["lastCardRefDrawn"], -1);
  EXPECT_EQ(state["mainPlayerPlaysFirst"], true);
  for (const char* flag :
       {"anAnimationIsRunning", "cardIsBeingMovedOneAtATime", "cardArdBeingDealedAtTheStart",
        "setHelpTextActiveRoutineIsRunning", "gameIsPaused", "handIsFinished"}) {
    EXPECT_EQ(state[flag], false) << flag;
  }
  ASSERT_EQ(state["cards"].size(), 52u);
  const nlohmann::json& faceUp = state["cards"][51];
  EXPECT_EQ(faceUp["spotRef"], SpotNumbering::kDiscardPile);
  EXPECT_EQ(faceUp["spotType"], 3);
  EXPECT_EQ(faceUp["cardVisible"], true);
  EXPECT_EQ(faceUp["clickable"], true);
  EXPECT_EQ(faceUp["position"], nlohmann::json({1.0, 0.0, -2.0}));
  EXPECT_EQ(state["cards"][30]["spotRef"], SpotNumbering::kStockPile);
  // The deadwood depends on the shuffled cards, so the label itself supplies the expected text.
  EXPECT_EQ(state["labels"]["deadwoodScoreText"], manager.deadwoodScoreText->text);
  // Jacob is roster entry 5, the opponent this scene comes up with when only the first player is
  // stored.
  EXPECT_EQ(state["labels"]["opponentNameTextMainScreen"], "Jacob");
  EXPECT_EQ(state["labels"]["mainButtonRef"], "PASS");
}

}  // namespace
}  // namespace game::test

// What a seat sees of the table: its own cards, the pile, the other's takes, passes and discards,
// and never a hidden card. Changing every card a seat cannot see changes neither its observation
// nor the strategy's decision for it.

#include <algorithm>

#include <gtest/gtest.h>

#include "game/coach/ObservationOf.h"
#include "game/turn/GameStatus.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

void expectSame(const strategy::Observation& a, const strategy::Observation& b) {
  EXPECT_EQ(a.phase, b.phase);
  EXPECT_EQ(a.hand, b.hand);
  EXPECT_EQ(a.discardPile, b.discardPile);
  EXPECT_EQ(a.otherTook, b.otherTook);
  EXPECT_EQ(a.otherPassed, b.otherPassed);
  EXPECT_EQ(a.otherDiscarded, b.otherDiscarded);
  EXPECT_EQ(a.ownDiscarded, b.ownDiscarded);
  EXPECT_EQ(a.justTaken, b.justTaken);
  EXPECT_EQ(a.stockOnly, b.stockOnly);
  EXPECT_EQ(a.stockCount, b.stockCount);
  EXPECT_EQ(a.otherLevel, b.otherLevel);
  EXPECT_EQ(a.ownScore, b.ownScore);
  EXPECT_EQ(a.otherScore, b.otherScore);
}

// The cards of `hidden` (a hand the seat cannot see) trade places with stock cards, and the stock
// is turned over: everything the seat has not seen is different.
void changeWhatIsHidden(gameManagerScript& m, CardList& hidden, const std::vector<int>& keep) {
  std::vector<int>& stock = m.listOfCardsInStockPile;
  std::reverse(stock.begin(), stock.end());
  int traded = 0;
  for (int& card : hidden) {
    if (std::find(keep.begin(), keep.end(), card) == keep.end() && traded < 3) {
      std::swap(card, stock[traded++]);
    }
  }
  ASSERT_EQ(traded, 3);
}

constexpr Deal kDeal{true, "4C 7H 8H 9H 4D 4S 2C 5D 9S JC", "AS 2S 3S 6D 7D 8D KH KC QD QH",
                     "5C 6C", "3D"};

TEST(ObservationOf, TheMainPlayerSeesNoHiddenCard) {
  TurnScene scene;
  scene.load(kDeal);
  gameManagerScript& m = scene.manager();
  // The main player passes the face-up card. The opponent takes it within its half second, or
  // passes too and leaves the main player to draw from the stock pile a second later.
  ASSERT_TRUE(scene.pressMainButton());
  scene.harness.advanceSeconds(0.6);
  const strategy::Observation before = observationOf(m, Seat::MainPlayer);
  EXPECT_EQ(before.otherPassed.size() + before.otherTook.size(), 1u);
  EXPECT_EQ(before.hand.size(), 10u);
  const std::uint64_t seed = decisionSeedOf(m, Seat::MainPlayer);
  const strategy::Decision decision = strategy::decide(before, seed);

  std::vector<int> taken;
  for (const MoveEvent& event : m.moveLog.events) {
    if (event.who == "MO" && event.what == "take") taken.push_back(event.card);
  }
  changeWhatIsHidden(m, m.listOfCardsInTheMainOpponentHandRef, taken);
  const strategy::Observation after = observationOf(m, Seat::MainPlayer);
  expectSame(before, after);
  EXPECT_EQ(decisionSeedOf(m, Seat::MainPlayer), seed);
  EXPECT_EQ(strategy::decide(after, seed), decision);
}

TEST(ObservationOf, TheOpponentSeesNoHiddenCard) {
  TurnScene scene;
  scene.load(kDeal);
  gameManagerScript& m = scene.manager();
  // The main player takes the face-up card and lets JC go: the opponent knows both.
  scene.touch(scene.ref("3D"));
  scene.harness.advanceSeconds(0.5);
  scene.touch(scene.ref("JC"));
  m.gameStatus = GameStatus::kOpponentsTurn;
  const strategy::Observation before = observationOf(m, Seat::Opponent);
  EXPECT_EQ(before.otherTook, std::vector<int>{m.cardDealingOrder[scene.ref("3D")]});
  EXPECT_EQ(before.otherDiscarded, std::vector<int>{m.cardDealingOrder[scene.ref("JC")]});
  EXPECT_EQ(before.otherLevel, 0);
  EXPECT_EQ(before.phase, strategy::Phase::Draw);
  const std::uint64_t seed = decisionSeedOf(m, Seat::Opponent);
  const strategy::Decision decision = strategy::decide(before, seed);

  changeWhatIsHidden(m, m.listOfCardsInTheMainPlayerHandRef, {scene.ref("3D")});
  const strategy::Observation after = observationOf(m, Seat::Opponent);
  expectSame(before, after);
  EXPECT_EQ(strategy::decide(after, seed), decision);
}

}  // namespace
}  // namespace game::test

#pragma once
// The real table played through the press path by the strategy's own decisions, for the HINT
// button and the hand review: wait for the main player's decision, press what the strategy
// decides, and optionally ask the HINT button first.

#include <gtest/gtest.h>

#include "game/coach/Hint.h"
#include "game/coach/ObservationOf.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {

class CoachScene : public TurnScene {
 public:
  HintButton& hint() { return *harness.engine().findComponent<HintButton>(); }

  // Until the main player can move (and the HINT button, which follows the table a frame later,
  // can be pressed), or the hand is over.
  ::testing::AssertionResult waitForDecision(int frames = 1200) {
    auto waited = harness.runUntil(
        [this] { return manager().handIsFinished || hintCanBeAsked(manager()); }, frames);
    harness.step(1);
    return waited;
  }

  // Presses HINT and steps until the hint shows.
  ::testing::AssertionResult askHint() {
    if (auto pressed = harness.pressObject("hintButton"); !pressed) return pressed;
    return harness.runUntil([this] { return hint().hint().has_value(); }, 120);
  }

  // Presses what `decision` says, where a finger would.
  ::testing::AssertionResult pressDecision(const strategy::Decision& decision) {
    using Kind = strategy::Decision::Kind;
    gameManagerScript& m = manager();
    switch (decision.kind) {
      case Kind::Pass:
      case Kind::Knock:
        return pressMainButton();
      case Kind::DrawStock:
        return pressStock();
      case Kind::TakeFaceUp:
      case Kind::TakeDiscard:
        return press(m.listOfCardsInTheDiscardPileRef.back());
      case Kind::Discard:
        for (int c : m.listOfCardsInTheMainPlayerHandRef) {
          if (m.cardDealingOrder[c] == decision.card) return press(c);
        }
        return ::testing::AssertionFailure() << "the card to discard is not in the hand";
    }
    return ::testing::AssertionFailure();
  }

  // The strategy's decision now, as the HINT button gives it.
  strategy::Decision strategyDecision() {
    return strategy::decide(observationOf(manager(), Seat::MainPlayer),
                            decisionSeedOf(manager(), Seat::MainPlayer));
  }
};

}  // namespace game::test

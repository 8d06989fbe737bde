// A touch on a card: what it means by the turn state and the place the card lies on (a draw, a
// discard, or only a hint with a lit click area), and how the per-frame check finds the card.

#include <gtest/gtest.h>

#include "platform/scene/Camera.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

// The last two values also need state set up. OwnJustDrawn is the first hand card marked as the
// one last drawn, and BuriedDiscard is the top discard-pile card with its clickable flag cleared.
enum class Place { Own, OwnJustDrawn, Opponent, Stock, Discard, BuriedDiscard };

// One row of the decision table: status and place are the input, the rest is what must hold
// afterwards. A touch on an own card in state 1 writes "Draw a card.", lights area 2, logs no move
// and leaves the state at 1.
struct TouchCase {
  // In the table, -1 lets only the stock act, 0 only the discard pile, 1 both piles, 2 an own
  // card, and 3 nothing.
  int status;
  Place place;
  const char* text;  // the help text afterwards; "-" when nothing is written
  // Also true in each row that logs a move, although those rows write no text and light no area.
  bool routine;      // a help routine is started
  int area;          // the click area it lights, -1 for none
  bool important;
  int statusAfter;
  const char* move;  // the move logged, "" for none
  // Kept as a hint for the turn line: a cell of the table that gives a hint and nothing else.
  bool kept;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// TouchCase. A failing row then names its state and place number, such as place 5 for
// BuriedDiscard.
void PrintTo(const TouchCase& c, std::ostream* os) {
  *os << "state " << c.status << ", place " << static_cast<int>(c.place);
}

// Written into the help text before the touch. Finding it there afterwards shows that the touch
// wrote nothing, which an old hint could not show.
constexpr const char* kUnwritten = "-";

// googletest builds a new fixture for each row, so the state that cardAt changes cannot leak into
// the next one.
class CardTouch : public ::testing::TestWithParam<TouchCase> {
 protected:
  void SetUp() override {
    scene.load(kOpponentPasses);
    scene.harness.advanceSeconds(0.3);  // the offer's own help routine is over
    // With the button active, a hint in the discard step would light area 4 as well, and the rows
    // for state 2 expect area 0 alone.
    manager().SetMainButtonActive(false);
    manager().SetAllClickAreasUnactive();
    manager().UpdateHelpText(kUnwritten);
  }
  gameManagerScript& manager() { return scene.manager(); }

  // Returns the card to touch, after changing the manager for the two places that need it. The
  // scene must be loaded, since the lists are read without a check for empty.
  int cardAt(Place place) {
    gameManagerScript& m = manager();
    switch (place) {
      case Place::Own:
        return m.listOfCardsInTheMainPlayerHandRef[0];
      case Place::OwnJustDrawn:
        // No draw has taken place; the mark alone makes the discard step refuse this card, while
        // the plain Own row discards the same one.
        m.lastCardRefDrawn = m.listOfCardsInTheMainPlayerHandRef[0];
        return m.lastCardRefDrawn;
      case Place::Opponent:
        return m.listOfCardsInTheMainOpponentHandRef[0];
      case Place::Stock:
        return m.listOfCardsInStockPile.back();
      case Place::Discard:
        return m.listOfCardsInTheDiscardPileRef.back();
      case Place::BuriedDiscard:
        // The card stays on top of the pile. In state 1 the touch then does nothing; in state 2
        // the hint is still written but not kept for the turn line.
        m.listOfAllShuffledCards[m.listOfCardsInTheDiscardPileRef.back()].clickable = false;
        return m.listOfCardsInTheDiscardPileRef.back();
    }
    return -1;
  }
  TurnScene scene;
};

TEST_P(CardTouch, ActsOrHintsByStateAndPlace) {
  const TouchCase c = GetParam();
  manager().gameStatus = c.status;
  const int card = cardAt(c.place);
  const std::size_t logged = manager().moveLog.events.size();

  scene.touch(card);

  EXPECT_EQ(scene.helpText(), c.text);
  EXPECT_EQ(manager().gameStatus, c.statusAfter);
  // Read before any time passes, because the routine has ended by the time the lit areas are
  // checked.
  EXPECT_EQ(manager().setHelpTextActiveRoutineIsRunning, c.routine);
  EXPECT_EQ(scene.moves(logged), c.move);
  EXPECT_EQ(manager().lastTouchHint.count, c.kept ? 1 : 0);
  if (c.kept) {
    EXPECT_EQ(manager().lastTouchHint.cardRef, card);
    EXPECT_STREQ(manager().lastTouchHint.text, c.text);
  }
  EXPECT_EQ(scene.harness.log().contains("the opponent is playing"), c.status == 3);
  scene.expectEveryCardOnce();
  // Long enough for a second routine waiting behind the first (the top discard-pile card in the
  // discard step gives its hint twice).
  scene.harness.advanceSeconds(0.5);
  // An expected area of -1 has to become an empty list; 1 becomes {1}, so a second lit area also
  // fails the row.
  EXPECT_EQ(scene.litAreas(), c.area < 0 ? std::vector<int>{} : std::vector<int>{c.area});
  EXPECT_EQ(scene.helpShown(), c.important);
}

// Every cell of the decision table, and the buried discard-pile card.
INSTANTIATE_TEST_SUITE_P(
    DecisionTable, CardTouch,
    ::testing::Values(
        TouchCase{-1, Place::Own, "Draw a card from the stock pile.", false, -1, false, -1, "",
                  true},
        TouchCase{-1, Place::Opponent, "Draw a card from the stock pile.", false, -1, false, -1, "",
                  true},
        TouchCase{-1, Place::Discard, "Draw a card from the stock pile.", false, -1, false, -1, "",
                  true},
        TouchCase{-1, Place::Stock, kUnwritten, true, -1, false, 2, "MP draw stock", false},
        TouchCase{0, Place::Own, "Draw from discard pile or pass.", true, 1, false, 0, "", true},
        TouchCase{0, Place::Opponent, "Draw from discard pile or pass.", true, 1, false, 0, "",
                  true},
        TouchCase{0, Place::Stock, "Draw from discard pile or pass.", true, 1, false, 0, "", true},
        TouchCase{0, Place::Discard, kUnwritten, true, -1, false, 2, "MP take discard", false},
        TouchCase{1, Place::Own, "Draw a card.", true, 2, false, 1, "", true},
        TouchCase{1, Place::Opponent, "This is not your cards", true, 2, false, 1, "", true},
        TouchCase{1, Place::Stock, kUnwritten, true, -1, false, 2, "MP draw stock", false},
        TouchCase{1, Place::Discard, kUnwritten, true, -1, false, 2, "MP draw discard", false},
        TouchCase{1, Place::BuriedDiscard, kUnwritten, false, -1, false, 1, "", false},
        TouchCase{2, Place::Own, kUnwritten, true, -1, false, 3, "MP discard discard", false},
        TouchCase{2, Place::OwnJustDrawn, "You can't discard the card you just drawn.", true, 0,
                  true, 2, "", true},
        TouchCase{2, Place::Opponent, "This is not your cards.", true, 0, false, 2, "", true},
        TouchCase{2, Place::Stock, "Discard a card.", true, 0, false, 2, "", true},
        TouchCase{2, Place::Discard, "Discard a card.", true, 0, false, 2, "", true},
        TouchCase{2, Place::BuriedDiscard, "Discard a card.", true, 0, false, 2, "", false},
        TouchCase{3, Place::Own, kUnwritten, false, -1, false, 3, "", false},
        TouchCase{3, Place::Stock, kUnwritten, false, -1, false, 3, "", false}));

// Unlike CardTouch, this leaves the button, the lit areas and the help text as the deal left them,
// so the face-up card is still on offer and the main button passes.
class Touches : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(kOpponentPasses);
    scene.harness.advanceSeconds(0.3);
  }
  gameManagerScript& manager() { return scene.manager(); }
  TurnScene scene;
};

TEST_F(Touches, AHintInTheDiscardStepLightsTheKnockButtonsAreaToo) {
  manager().gameStatus = GameStatus::kMainPlayerDiscards;
  manager().SetMainButtonActive(true);
  scene.touch(manager().listOfCardsInStockPile.back());
  scene.harness.advanceSeconds(0.25);
  EXPECT_EQ(scene.litAreas(), (std::vector<int>{0, 4}));
}

// The button's press never reaches the card under it: the face-up card stays on offer while the
// press passes it.
TEST_F(Touches, APressOnTheMainButtonIsNotATouchOnTheCardUnderIt) {
  const int faceUp = manager().listOfCardsInTheDiscardPileRef.back();
  const std::optional<platform::Vec2> button = scene.harness.pressPointOf(*manager().mainButtonRef);
  ASSERT_TRUE(button);
  platform::SceneObject& card = *manager().listOfAllShuffledCards[faceUp].cardObject;
  const platform::Vec3 under =
      scene.harness.engine().mainCamera()->screenToWorldPoint({button->x, button->y, 0.0f});
  // Only x and y move, so the card lies under the button but keeps its depth. If the press reached
  // it, the log would show "MP take discard" instead of the two passes.
  card.position = {under.x, under.y, card.position.z};

  ASSERT_TRUE(scene.pressMainButton());
  EXPECT_EQ(scene.moves(), "MP pass; MO pass");
  EXPECT_EQ(manager().gameStatus, GameStatus::kMainPlayerMustDrawFromStock);
  EXPECT_EQ(manager().listOfCardsInTheDiscardPileRef.back(), faceUp);
}

TEST_F(Touches, OnlyTheCardUnderTheFingerWhenThePressBeginsCounts) {
  manager().gameStatus = GameStatus::kMainPlayerDraws;
  const int own = manager().listOfCardsInTheMainPlayerHandRef[3];
  const auto from = scene.harness.pressPointOf(*manager().listOfAllShuffledCards[own].cardObject);
  const int stockCard = manager().listOfCardsInStockPile.front();
  const auto to =
      scene.harness.pressPointOf(*manager().listOfAllShuffledCards[stockCard].cardObject);
  // Both points are optional and are dereferenced below, so the test must stop here if either is
  // missing.
  ASSERT_TRUE(from && to);

  scene.harness.pointerDown(from->x, from->y);
  scene.harness.step();
  EXPECT_EQ(manager().cardTouched, manager().cardManagerScript[own]);
  EXPECT_EQ(scene.helpText(), "Draw a card.");
  scene.harness.pointerMove(to->x, to->y);
  // The finger now rests on the stock for three frames in a state where a new touch there would
  // draw. The hand staying at 10 cards, not 11, shows that sliding onto a card is no touch.
  scene.harness.step(3);
  scene.harness.pointerUp(to->x, to->y);
  scene.harness.step();
  EXPECT_EQ(manager().cardTouched, nullptr);
  EXPECT_EQ(manager().gameStatus, GameStatus::kMainPlayerDraws);
  EXPECT_EQ(manager().listOfCardsInTheMainPlayerHandRef.size(), 10);
}

TEST_F(Touches, APressWhileACardFliesIsLost) {
  manager().gameStatus = GameStatus::kMainPlayerDraws;
  // Started directly, without a draw, just to have an animation running.
  manager().StartCoroutine(manager().MoveCardToTheCorrectMainPlayerSpot());
  ASSERT_TRUE(manager().anAnimationIsRunning);
  // True although the press has no effect on the game; the unchanged state below shows that it was
  // lost.
  ASSERT_TRUE(scene.pressStock());
  EXPECT_EQ(manager().gameStatus, GameStatus::kMainPlayerDraws);

  scene.harness.advanceSeconds(0.35);
  ASSERT_TRUE(scene.pressStock());
  EXPECT_EQ(manager().gameStatus, GameStatus::kMainPlayerDiscards);
  EXPECT_EQ(manager().listOfCardsInTheMainPlayerHandRef.size(), 11);
  // The deal leaves 52 - 20 - 1 = 31 cards in the stock, so 30 means that just one of the two
  // presses drew.
  EXPECT_EQ(manager().stockPileCountText->text, "30");
}

TEST_F(Touches, NoCardTouchWhilePausedOrAfterTheHand) {
  // The first pass is paused with the hand still open, the second is finished but not paused, so
  // each flag has to block touches by itself.
  for (const bool paused : {true, false}) {
    manager().gameIsPaused = paused;
    manager().handIsFinished = !paused;
    manager().gameStatus = GameStatus::kMainPlayerDraws;
    scene.touch(manager().listOfCardsInStockPile.back());
    // In this state an own card would normally get a hint, so this covers hints as the stock touch
    // covers draws.
    scene.touch(manager().listOfCardsInTheMainPlayerHandRef[0]);
    EXPECT_EQ(manager().gameStatus, GameStatus::kMainPlayerDraws);
    EXPECT_EQ(manager().listOfCardsInStockPile.size(), 31u);
    EXPECT_FALSE(manager().setHelpTextActiveRoutineIsRunning);
  }
}

}  // namespace
}  // namespace game::test

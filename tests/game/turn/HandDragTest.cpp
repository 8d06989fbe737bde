// The main player's own order: a press on a card of the hand that moves past a threshold carries
// the card, by default only where the press acts on nothing, everywhere with "Discard on release";
// dropped in the hand it stands there, on the pile (with the switch) it is touched there, anywhere
// else it goes back. The hand list, the melds and the deadwood never see the order; the first
// SORT after it lays the hand out again. (Shift+Left and Shift+Right: KeyboardPlayTest.)

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/turn/HandDrag.h"
#include "game/ui/PlayOptions.h"
#include "platform/scene/Camera.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

using platform::Vec2;
using platform::Vec3;

enum class Card { Own, OwnJustDrawn };

// The first-card offer on the real table, with the pointer's helpers.
class DragTable {
 public:
  explicit DragTable(bool discardOnRelease = false) {
    writeDiscardOnRelease(scene.preferences, discardOnRelease);
    scene.load(kOpponentPasses);
    scene.harness.advanceSeconds(0.3);  // the offer's own help routine is over
  }
  gameManagerScript& m() { return scene.manager(); }
  platform::TestHarness& h() { return scene.harness; }

  // The turn state set straight, with the main button hidden, as in the touch tests.
  void setStatus(int status) {
    m().gameStatus = status;
    m().SetMainButtonActive(false);
    h().step();
  }
  int card(Card which, int index = 2) {
    const int c = m().cardsAsShown()[index];
    if (which == Card::OwnJustDrawn) m().lastCardRefDrawn = c;
    return c;
  }
  std::vector<int> shown() {
    const CardList& order = m().cardsAsShown();
    return {order.begin(), order.end()};
  }
  std::vector<int> handList() {
    const CardList& hand = m().listOfCardsInTheMainPlayerHandRef;
    return {hand.begin(), hand.end()};
  }

  Vec2 pixelOf(Vec3 world) {
    const Vec3 p = h().engine().mainCamera()->worldToScreenPoint(world);
    return {p.x, p.y};
  }
  Vec2 cardPixel(int cardRef) {
    return pixelOf(m().listOfAllShuffledCards[cardRef].cardObject->position);
  }
  Vec2 placePixel(int place) {
    return pixelOf(
        m().listOfAllSpots[m().listOfSpotsOfTheMainPlayerRef[place]].spotObject->position);
  }
  Vec2 pilePixel() {
    return pixelOf(m().listOfAllSpots[m().discardPileSpotRef].spotObject->position);
  }
  // Above the middle of the table, clear of both piles and both hands.
  Vec2 emptyTable() { return pixelOf({0.0f, 1.0f, 0.0f}); }

  // Down at `from`, then moves in even steps, one a frame, to `to`; the pointer stays held.
  void carry(Vec2 from, Vec2 to, int steps = 6) {
    h().pointerDown(from.x, from.y);
    h().step();
    for (int i = 1; i <= steps; ++i) {
      const Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
      h().pointerMove(at.x, at.y);
      h().step();
    }
  }
  void release(Vec2 at) {
    h().pointerUp(at.x, at.y);
    h().step();
  }
  void drag(int cardRef, Vec2 to) {
    carry(cardPixel(cardRef), to);
    release(to);
  }
  // The hand's flights are over.
  void settle() { h().advanceSeconds(m().cardSpeed + 0.05); }

  // Every card shown rests on the place of its index, at the x of that place.
  ::testing::AssertionResult restsInOrder() {
    const CardList& order = m().cardsAsShown();
    for (int place = 0; place < order.size(); ++place) {
      const Vec3 spot =
          m().listOfAllSpots[m().listOfSpotsOfTheMainPlayerRef[place]].spotObject->position;
      const Vec3 at = m().listOfAllShuffledCards[order[place]].cardObject->position;
      if (std::abs(at.x - spot.x) > 1e-4f || std::abs(at.y - spot.y) > 1e-4f ||
          std::abs(at.z - (spot.z - 10.0f)) > 1e-4f) {
        return ::testing::AssertionFailure() << "card " << order[place] << " shown at " << place
                                             << " lies at " << at.x << ", " << at.y << ", " << at.z;
      }
    }
    return ::testing::AssertionSuccess();
  }

  TurnScene scene;
};

float threshold() {
  return HandDrag::thresholdPixels(platform::HeadlessBackend::kDefaultScreen.width,
                                   platform::HeadlessBackend::kDefaultScreen.height);
}

// ---- The threshold

struct ThresholdCase {
  float beyond;  // pixels past the threshold (negative: short of it)
  bool drags;
};

class DragThreshold : public ::testing::TestWithParam<ThresholdCase> {};

// Short of the threshold the press stays the touch it was (one hint, nothing carried); past it the
// card follows the pointer.
TEST_P(DragThreshold, APressBecomesADragOnlyPastIt) {
  DragTable t;
  t.setStatus(GameStatus::kMainPlayerDraws);
  const int c = t.card(Card::Own);
  const Vec3 before = t.scene.cardPosition(c);
  const Vec2 from = t.cardPixel(c);
  const Vec2 to = from + Vec2{threshold() + GetParam().beyond, 0.0f};
  t.carry(from, to, 2);
  EXPECT_EQ(t.m().handDrag.dragging(), GetParam().drags);
  EXPECT_EQ(t.m().handDrag.draggedCard(), GetParam().drags ? c : -1);
  EXPECT_EQ(t.scene.cardPosition(c).x != before.x, GetParam().drags);
  EXPECT_EQ(t.scene.helpText(), "Draw a card.");
  EXPECT_EQ(t.m().lastTouchHint.count, 1);
  t.release(to);
  EXPECT_FALSE(t.m().handDrag.dragging());
  t.settle();
  EXPECT_EQ(t.m().lastTouchHint.count, 1);
  EXPECT_FALSE(t.m().arrangedByHand);
  EXPECT_TRUE(t.restsInOrder());
}

INSTANTIATE_TEST_SUITE_P(Cases, DragThreshold,
                         ::testing::Values(ThresholdCase{-1.0f, false}, ThresholdCase{1.0f, true},
                                           ThresholdCase{20.0f, true}));

// ---- Insertion

struct InsertCase {
  int from;
  int to;
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }

class DragInsert : public ::testing::TestWithParam<InsertCase> {};

// While carried the others open a gap where the card would go; dropped, it stands there, the
// others keep their order, and nothing the game reads changes.
TEST_P(DragInsert, TheCardStandsWhereItIsDropped) {
  DragTable t;
  t.setStatus(GameStatus::kMainPlayerDraws);
  const InsertCase c = GetParam();
  const std::vector<int> before = t.shown();
  const std::vector<int> list = t.handList();
  const CardList melds = t.m().selectedCombiForMP;
  const std::string deadwood = t.m().deadwoodScoreText->text;
  const int moved = before[c.from];
  std::vector<int> expected = before;
  expected.erase(expected.begin() + c.from);
  expected.insert(expected.begin() + c.to, moved);

  const Vec2 target = t.placePixel(c.to);
  t.carry(t.cardPixel(moved), target);
  t.h().step(30);  // the gap has opened
  ASSERT_TRUE(t.m().handDrag.dragging());
  EXPECT_EQ(t.m().handDrag.gapAt(), c.to);
  const float gapX = t.placePixel(c.to).x;
  for (int other : before) {
    if (other == moved) continue;
    EXPECT_GT(std::abs(t.cardPixel(other).x - gapX), 5.0f) << "card " << other << " in the gap";
  }
  t.release(target);
  t.settle();

  EXPECT_EQ(t.shown(), expected);
  EXPECT_TRUE(t.m().arrangedByHand);
  EXPECT_TRUE(t.restsInOrder());
  // Evenly spaced: the melds' gap belongs to the sorted order.
  for (int place = 0; place < static_cast<int>(expected.size()); ++place) {
    EXPECT_FLOAT_EQ(t.scene.cardPosition(expected[place]).x, t.m().startPosXMP[place]);
  }
  EXPECT_EQ(t.handList(), list);
  EXPECT_EQ(t.m().selectedCombiForMP, melds);
  EXPECT_EQ(t.m().deadwoodScoreText->text, deadwood);
  EXPECT_EQ(t.scene.moves(), "");
  EXPECT_EQ(t.m().gameStatus, GameStatus::kMainPlayerDraws);
}

INSTANTIATE_TEST_SUITE_P(Ends, DragInsert,
                         ::testing::Values(InsertCase{3, 0}, InsertCase{3, 9}, InsertCase{0, 9},
                                           InsertCase{9, 0}, InsertCase{0, 5}, InsertCase{9, 4},
                                           InsertCase{5, 6}));

// ---- Where a drag may start

struct StartCase {
  int status;
  Card card;
  bool discardOnRelease;
  bool drags;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << "state " << c.status << (c.card == Card::OwnJustDrawn ? ", just drawn" : "")
      << (c.discardOnRelease ? ", on release" : "");
}

class DragStart : public ::testing::TestWithParam<StartCase> {};

// By default a press that discards has acted before it could move, so only a press that gives a
// hint (or nothing) may carry its card; with the switch every card of the hand may be carried.
TEST_P(DragStart, OnlyWhereAPressActsOnNothingUnlessTheCardActsOnRelease) {
  const StartCase c = GetParam();
  DragTable t(c.discardOnRelease);
  t.setStatus(c.status);
  const int card = t.card(c.card);
  const Vec2 from = t.cardPixel(card);
  t.carry(from, from + Vec2{0.0f, 60.0f});
  EXPECT_EQ(t.m().handDrag.dragging(), c.drags);
  const bool discarded =
      c.status == GameStatus::kMainPlayerDiscards && c.card == Card::Own && !c.discardOnRelease;
  EXPECT_EQ(t.scene.moves(), discarded ? "MP discard discard" : "");
}

INSTANTIATE_TEST_SUITE_P(
    States, DragStart,
    ::testing::Values(StartCase{-1, Card::Own, false, true}, StartCase{0, Card::Own, false, true},
                      StartCase{1, Card::Own, false, true}, StartCase{3, Card::Own, false, true},
                      StartCase{2, Card::OwnJustDrawn, false, true},
                      StartCase{2, Card::Own, false, false}, StartCase{2, Card::Own, true, true},
                      StartCase{1, Card::Own, true, true}, StartCase{3, Card::Own, true, true}));

// A pile's card is never carried, whatever the switch says.
TEST(DragStartOnAPile, NoPileCardIsCarried) {
  for (const bool onRelease : {false, true}) {
    DragTable t(onRelease);
    t.setStatus(GameStatus::kOpponentsTurn);
    const int top = t.m().listOfCardsInTheDiscardPileRef.back();
    const Vec2 from = t.cardPixel(top);
    t.carry(from, from + Vec2{0.0f, 60.0f});
    EXPECT_FALSE(t.m().handDrag.dragging());
    t.release(from + Vec2{0.0f, 60.0f});
    EXPECT_EQ(t.m().listOfCardsInTheDiscardPileRef.back(), top);
  }
}

// ---- "Discard on release": a drop on the pile is the touch

struct TouchOutcome {
  std::string moves;
  std::string help;
  int status = 0;
  std::vector<int> hand;
  int discardTop = -1;
  int hints = 0;
  bool opponentPlaying = false;
  // A little later, once the help routines have lit their areas.
  std::vector<int> lit;
  bool helpShown = false;

  friend bool operator==(const TouchOutcome&, const TouchOutcome&) = default;
};

void PrintTo(const TouchOutcome& o, std::ostream* os) {
  *os << "moves \"" << o.moves << "\", help \"" << o.help << "\", state " << o.status << ", "
      << o.hand.size() << " cards, hints " << o.hints << (o.helpShown ? ", shown" : "");
}

enum class Gesture { PressByDefault, TapOnRelease, DropOnThePile };

TouchOutcome touchBy(Gesture gesture, int status, Card which) {
  DragTable t(gesture != Gesture::PressByDefault);
  t.setStatus(status);
  t.m().UpdateHelpText("-");
  t.m().SetAllClickAreasUnactive();
  const int card = t.card(which);
  if (gesture == Gesture::DropOnThePile) {
    t.drag(card, t.pilePixel());
  } else {
    const Vec2 at = t.cardPixel(card);
    t.h().pointerDown(at.x, at.y);
    t.h().step();
    if (gesture == Gesture::TapOnRelease) {
      EXPECT_EQ(t.scene.moves(), "") << "acted on the press";
      EXPECT_EQ(t.m().lastTouchHint.count, 0) << "acted on the press";
    }
    t.release(at);
  }
  TouchOutcome o;
  o.moves = t.scene.moves();
  o.help = t.scene.helpText();
  o.status = t.m().gameStatus;
  o.hand = t.handList();
  o.discardTop = t.m().listOfCardsInTheDiscardPileRef.back();
  o.hints = t.m().lastTouchHint.count;
  o.opponentPlaying = t.h().log().contains("the opponent is playing");
  // Before the opponent's first wait is over, in the discard step.
  t.h().advanceSeconds(0.45);
  o.lit = t.scene.litAreas();
  o.helpShown = t.scene.helpShown();
  if (t.m().listOfCardsInTheMainPlayerHandRef.contains(card)) {
    EXPECT_TRUE(t.restsInOrder());
  }
  return o;
}

struct PileCase {
  int status;
  Card card;
};

void PrintTo(const PileCase& c, std::ostream* os) {
  *os << "state " << c.status << (c.card == Card::OwnJustDrawn ? ", just drawn" : "");
}

class DropOnThePile : public ::testing::TestWithParam<PileCase> {};

// In every turn state a tap and a drop on the pile do what the press does by default: the same
// moves, the same help text, the same signs.
TEST_P(DropOnThePile, FollowsTheTouch) {
  const PileCase c = GetParam();
  const TouchOutcome pressed = touchBy(Gesture::PressByDefault, c.status, c.card);
  EXPECT_EQ(touchBy(Gesture::TapOnRelease, c.status, c.card), pressed);
  EXPECT_EQ(touchBy(Gesture::DropOnThePile, c.status, c.card), pressed);
}

INSTANTIATE_TEST_SUITE_P(States, DropOnThePile,
                         ::testing::Values(PileCase{-1, Card::Own}, PileCase{0, Card::Own},
                                           PileCase{1, Card::Own}, PileCase{2, Card::Own},
                                           PileCase{2, Card::OwnJustDrawn},
                                           PileCase{3, Card::Own}));

// The discard by a drop is the move a press makes, and the card flies from where it was dropped.
TEST(DropOnThePileDiscards, TheCardFliesOnFromWhereItWasDropped) {
  DragTable t(true);
  t.setStatus(GameStatus::kMainPlayerDiscards);
  const int card = t.card(Card::Own, 4);
  const Vec2 near = t.pilePixel() + Vec2{20.0f, 10.0f};
  t.carry(t.cardPixel(card), near);
  const Vec3 dropped = t.scene.cardPosition(card);
  t.release(near);
  EXPECT_EQ(t.scene.moves(), "MP discard discard");
  EXPECT_EQ(t.m().listOfCardsInTheDiscardPileRef.back(), card);
  const Vec3 next = t.scene.cardPosition(card);
  EXPECT_LT(std::hypot(next.x - dropped.x, next.y - dropped.y), 0.3f);
  t.settle();
  EXPECT_TRUE(t.restsInOrder());
  EXPECT_EQ(t.m().cardsAsShown().size(), 9);
}

// ---- Dropped anywhere else, the card goes back

struct BackCase {
  bool discardOnRelease;
  int status;
  bool onThePile;
};

void PrintTo(const BackCase& c, std::ostream* os) {
  *os << "state " << c.status << (c.discardOnRelease ? ", on release" : "")
      << (c.onThePile ? ", on the pile" : "");
}

class DropElsewhere : public ::testing::TestWithParam<BackCase> {};

TEST_P(DropElsewhere, PutsTheCardBack) {
  const BackCase c = GetParam();
  DragTable t(c.discardOnRelease);
  t.setStatus(c.status);
  const std::vector<int> before = t.shown();
  const int card = before[4];
  const Vec3 home = t.scene.cardPosition(card);
  const std::size_t pile = t.m().listOfCardsInTheDiscardPileRef.size();
  t.drag(card, c.onThePile ? t.pilePixel() : t.emptyTable());
  t.settle();
  EXPECT_EQ(t.shown(), before);
  EXPECT_FALSE(t.m().arrangedByHand);
  EXPECT_TRUE(t.restsInOrder());
  EXPECT_EQ(t.scene.cardPosition(card), home);
  EXPECT_EQ(t.scene.moves(), "");
  EXPECT_EQ(t.m().listOfCardsInTheDiscardPileRef.size(), pile);
}

INSTANTIATE_TEST_SUITE_P(Cases, DropElsewhere,
                         ::testing::Values(BackCase{false, 1, false}, BackCase{false, 1, true},
                                           BackCase{false, 3, true}, BackCase{true, 1, false},
                                           BackCase{true, 2, false}));

// ---- The order through the hand

// The same draw and discard with and without an order of the player's own: the hand list, the
// melds, the deadwood and the moves are the same; the drawn card joins the own order at its end.
TEST(OwnOrder, IsKeptThroughDrawsAndDiscardsAndTheHandListNeverSeesIt) {
  DragTable plain;
  DragTable own;
  for (DragTable* t : {&plain, &own}) t->setStatus(GameStatus::kMainPlayerDraws);
  const std::vector<int> start = own.shown();
  own.drag(start[0], own.placePixel(9));
  own.settle();
  own.drag(start[7], own.placePixel(1));
  own.settle();
  std::vector<int> expected = own.shown();
  ASSERT_NE(expected, start);

  const auto same = [&](const char* when) {
    EXPECT_EQ(own.handList(), plain.handList()) << when;
    EXPECT_EQ(own.m().selectedCombiForMP, plain.m().selectedCombiForMP) << when;
    EXPECT_EQ(own.m().deadwoodScoreText->text, plain.m().deadwoodScoreText->text) << when;
    EXPECT_EQ(own.scene.moves(), plain.scene.moves()) << when;
    EXPECT_EQ(own.m().numberOfSpotsTomoveToTheLeftForMP,
              plain.m().numberOfSpotsTomoveToTheLeftForMP)
        << when;
  };
  same("after the drags");

  const std::vector<int> held = own.handList();
  for (DragTable* t : {&plain, &own}) {
    ASSERT_TRUE(t->scene.pressStock());
    t->settle();
  }
  same("after the draw");
  ASSERT_EQ(own.handList().size(), 11u);
  for (int c : own.handList()) {
    if (std::find(held.begin(), held.end(), c) == held.end()) expected.push_back(c);
  }
  EXPECT_EQ(own.shown(), expected);
  EXPECT_TRUE(own.restsInOrder());

  const int discarded = expected[2];
  for (DragTable* t : {&plain, &own}) {
    ASSERT_TRUE(t->scene.press(discarded));
    t->settle();
  }
  same("after the discard");
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(own.shown(), expected);
  EXPECT_TRUE(own.restsInOrder());
  EXPECT_EQ(plain.shown(), plain.handList());
}

// The first SORT after a drag lays the hand out as it was, in the same sort; the next one switches.
TEST(OwnOrder, TheFirstSortAfterADragLaysTheHandOutAgain) {
  DragTable t;
  t.setStatus(GameStatus::kMainPlayerDraws);
  const std::vector<int> sorted = t.shown();
  std::vector<Vec3> places;
  for (int c : sorted) places.push_back(t.scene.cardPosition(c));
  t.drag(sorted[1], t.placePixel(8));
  t.settle();
  ASSERT_TRUE(t.m().arrangedByHand);

  ASSERT_TRUE(t.h().pressObject("sortButtonObject"));
  t.settle();
  EXPECT_FALSE(t.m().arrangedByHand);
  EXPECT_TRUE(t.m().cardsAreSortedByRank);
  EXPECT_EQ(t.shown(), sorted);
  EXPECT_EQ(t.handList(), sorted);
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(t.scene.cardPosition(sorted[i]), places[i]) << "card " << sorted[i];
  }

  ASSERT_TRUE(t.h().pressObject("sortButtonObject"));
  EXPECT_FALSE(t.m().cardsAreSortedByRank);
  ASSERT_TRUE(t.h().pressObject("sortButtonObject"));
  EXPECT_TRUE(t.m().cardsAreSortedByRank);
}

// ---- A drag the table ends

TEST(DragEnds, WhenTheHandChangesUnderTheCard) {
  DragTable t;
  t.setStatus(GameStatus::kMainPlayerMustDrawFromStock);
  const int card = t.card(Card::Own, 3);
  const Vec2 to = t.placePixel(7);
  t.carry(t.cardPixel(card), to);
  ASSERT_TRUE(t.m().handDrag.dragging());
  // As the automatic draw would: the hand gets a card while the first is carried.
  const int drawn = t.m().listOfCardsInStockPile.back();
  std::erase(t.m().listOfCardsInStockPile, drawn);
  t.m().MoveCardToMainPlayerHand(drawn);
  t.h().step();
  EXPECT_FALSE(t.m().handDrag.dragging());
  t.release(to);
  t.settle();
  EXPECT_FALSE(t.m().arrangedByHand);
  EXPECT_EQ(t.shown(), t.handList());
  EXPECT_TRUE(t.restsInOrder());
}

TEST(DragEnds, WhenTheHandIsOverTheCardsAreBackAtOnce) {
  DragTable t;
  t.setStatus(GameStatus::kOpponentsTurn);
  const int card = t.card(Card::Own, 3);
  t.carry(t.cardPixel(card), t.placePixel(8));
  t.h().step(10);
  ASSERT_TRUE(t.m().handDrag.dragging());
  t.m().handIsFinished = true;
  t.h().pointerMove(t.placePixel(8).x, t.placePixel(8).y + 3.0f);
  t.h().step();
  EXPECT_FALSE(t.m().handDrag.dragging());
  EXPECT_TRUE(t.restsInOrder());
  EXPECT_FALSE(t.m().arrangedByHand);
}

}  // namespace
}  // namespace game::test

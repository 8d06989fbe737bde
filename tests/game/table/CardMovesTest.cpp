// Card flights and the deal: the order, one card at a time, 0.1 s each, the depths and the final
// places; cards joining the discard pile or the opponent's hand; flights that land at once.

#include <algorithm>

#include <gtest/gtest.h>

#include "game/table/DealNumbering.h"
#include "game/table/MoveInputArguments.h"
#include "game/table/SpotNumbering.h"
#include "platform/scene/PictureRenderer.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

using platform::Vec3;

// Times are engine seconds as seen between frames, so they are exact only to one frame step.
struct DealtFlight {
  int cardRef;
  int spotRef;
  double left;
  // Negative while the card is still in the air.
  double landed = -1.0;
};

// Watches the deal between frames: a card leaves when its spot changes from the stock pile's, and
// lands when it rests on its place.
class DealWatch {
 public:
  explicit DealWatch(TableScene& scene) : scene(scene) {}

  // Call it once before the first step and again after each one, as a departure or landing is
  // dated with the time of the call that notices it. Flights are listed in the order noticed;
  // cards leaving within the same frame would appear by ref.
  void observe() {
    gameManagerScript& manager = scene.manager();
    const double now = scene.harness.engine().time();
    for (int c = 0; c < kNumberOfCards; ++c) {
      const CardsDetails& card = manager.listOfAllShuffledCards[c];
      // A card is recorded on its first departure only. Sorting the hand later changes spots
      // again, and that must not add a second flight.
      const bool known = std::any_of(flights.begin(), flights.end(),
                                     [c](const DealtFlight& f) { return f.cardRef == c; });
      if (card.spotRef != SpotNumbering::kStockPile && !known)
        flights.push_back({c, card.spotRef, now});
    }
    int inTheAir = 0;
    for (DealtFlight& flight : flights) {
      // The comparison is exact, so a card counts as landed only when it rests precisely on its
      // place. Landings are settled before the count, so a card landing in the frame in which the
      // next one leaves does not make two in the air.
      if (flight.landed < 0.0 && scene.cardPosition(flight.cardRef) == restingPlace(flight)) {
        flight.landed = now;
      }
      if (flight.landed < 0.0) ++inTheAir;
    }
    mostInTheAir = std::max(mostInTheAir, inTheAir);
  }

  Vec3 restingPlace(const DealtFlight& flight) {
    // The face-up card is the first on the pile and lies at a fixed depth; cards in the hands rest
    // 10 nearer the camera than their spot.
    if (flight.spotRef == SpotNumbering::kDiscardPile) return {1.0f, 0.0f, -2.0f};
    const Vec3 spot = scene.spotPosition(flight.spotRef);
    return {spot.x, spot.y, spot.z - 10.0f};
  }

  // Held by reference, so the scene must outlive the watch.
  TableScene& scene;
  std::vector<DealtFlight> flights;
  int mostInTheAir = 0;
};

// The parameter is the length of a frame in seconds.
class Deal : public ::testing::TestWithParam<double> {};

TEST_P(Deal, SendsTwentyOneCardsInTurnOneAtATimeForATenthOfASecondEach) {
  const double frameStep = GetParam();
  TableScene scene({1280, 720}, frameStep);
  scene.load();
  DealWatch watch(scene);
  // Catches a card that has already left the stock while the scene was loading.
  watch.observe();
  while (scene.manager().cardArdBeingDealedAtTheStart) {
    scene.harness.step();
    watch.observe();
    // Ends the test if the deal gets stuck, instead of looping for ever.
    ASSERT_LT(scene.harness.engine().time(), 10.0);
  }
  std::vector<std::pair<int, int>> expected;
  // The deal alternates between the hands: card 0 to spot 0, card 10 to spot 11, card 1 to spot 1,
  // card 11 to spot 12. Spot 10 is skipped, hence the offset of 11 for the opponent. With the
  // face-up card that makes 21 flights.
  for (int i = 0; i < 10; ++i) {
    expected.emplace_back(i, i);
    expected.emplace_back(i + 10, i + 11);
  }
  expected.emplace_back(DealNumbering::kFaceUpCard, SpotNumbering::kDiscardPile);
  std::vector<std::pair<int, int>> order;
  for (const DealtFlight& flight : watch.flights)
    order.emplace_back(flight.cardRef, flight.spotRef);
  EXPECT_EQ(order, expected);
  EXPECT_EQ(watch.mostInTheAir, 1);
  for (const DealtFlight& flight : watch.flights) {
    SCOPED_TRACE(flight.cardRef);
    // A flight that has not landed still holds -1, which would make the durations below
    // meaningless.
    ASSERT_GE(flight.landed, 0.0);
    EXPECT_GE(flight.landed - flight.left, 0.1 - 1e-6);
    // A landing shows only at a frame, so a flight may run over by less than one step. With steps
    // of 0.03 s, three frames make 0.09 s, which is too short, and four make 0.12 s, within the
    // limit of 0.13 s.
    EXPECT_LT(flight.landed - flight.left, 0.1 + frameStep);
  }
  // Plain flags, not counters: the face-up card's landing clears them although the sorted hand
  // has just started to fly.
  EXPECT_FALSE(scene.manager().anAnimationIsRunning);
  EXPECT_FALSE(scene.manager().cardIsBeingMovedOneAtATime);
}

// A tenth of a second is 6 or 3 whole frames at the first two steps but no whole number at 0.03.
// The names use the index because a decimal point is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(FrameSteps, Deal, ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 0.03),
                         [](const auto& info) { return "step" + std::to_string(info.index); });

TEST(DealEnd, LeavesEveryCardFaceUpOrDownOnItsPlaceAndTheHandSorted) {
  TableScene scene;
  scene.load();
  scene.finishDeal();
  gameManagerScript& manager = scene.manager();
  EXPECT_EQ(scene.cardPosition(51), (Vec3{1.0f, 0.0f, -2.0f}));
  EXPECT_TRUE(manager.listOfAllShuffledCards[51].cardVisible);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const int opponentCard = manager.listOfCardsInTheMainOpponentHandRef[i];
    // The opponent's list keeps the dealing order, so entry i is card 10 + i, lying face down on
    // spot 11 + i.
    EXPECT_EQ(opponentCard, 10 + i);
    const Vec3 opponentSpot = scene.spotPosition(11 + i);
    EXPECT_EQ(scene.cardPosition(opponentCard),
              (Vec3{opponentSpot.x, opponentSpot.y, opponentSpot.z - 10.0f}));
    EXPECT_FALSE(manager.listOfAllShuffledCards[opponentCard].cardVisible);
    // Position i of the sorted hand rests on spot i, 10 nearer the camera.
    const int playerCard = manager.listOfCardsInTheMainPlayerHandRef[i];
    const Vec3 playerSpot = scene.spotPosition(i);
    EXPECT_EQ(manager.listOfAllShuffledCards[playerCard].spotRef, i);
    EXPECT_EQ(scene.cardPosition(playerCard),
              (Vec3{playerSpot.x, playerSpot.y, playerSpot.z - 10.0f}));
    EXPECT_TRUE(manager.listOfAllShuffledCards[playerCard].cardVisible);
  }
  // Spots 10 and 21 stay empty.
  for (const CardsDetails& card : manager.listOfAllShuffledCards) {
    EXPECT_NE(card.spotRef, 10);
    EXPECT_NE(card.spotRef, 21);
  }
  // The text on show must agree with a fresh evaluation of the sorted hand.
  EXPECT_EQ(manager.deadwoodScoreText->text, std::to_string(manager.GetDeadwoodPointsForMP()));
}

// A card shows its face picture exactly while cardVisible is true, and the back otherwise.
TEST(DealEnd, ShowsTheFacesOfTheMainPlayersCardsAndOfTheFaceUpCardOnly) {
  TableScene scene;
  scene.load();
  scene.finishDeal();
  gameManagerScript& manager = scene.manager();
  // Returns the address of the picture, so the comparisons below check for the very same picture
  // object, not for a similar one.
  const auto shown = [&](int cardRef) {
    const CardsDetails& card = manager.listOfAllShuffledCards[cardRef];
    return card.cardObject->getComponent<platform::PictureRenderer>()->picture;
  };
  const auto& faces = sharedAssets().art.cardFaces;
  for (int c = 0; c < kNumberOfCards; ++c) {
    SCOPED_TRACE(c);
    // Cards 0 to 9 went to the main player and 51 is the face-up card. The face picture is looked
    // up through cardDealingOrder, because a ref alone does not tell the face.
    const bool faceUp = c < 10 || c == 51;
    EXPECT_EQ(manager.listOfAllShuffledCards[c].cardVisible, faceUp);
    EXPECT_EQ(shown(c), faceUp ? &faces[manager.cardDealingOrder[c]] : manager.cardBackSprite);
  }
  // Hiding and showing must change the flag and the picture together, here on a card that was face
  // up and one that was face down.
  manager.HideCardSprite(51);
  EXPECT_FALSE(manager.listOfAllShuffledCards[51].cardVisible);
  EXPECT_EQ(shown(51), manager.cardBackSprite);
  manager.ApplySpriteToACard(12);
  EXPECT_TRUE(manager.listOfAllShuffledCards[12].cardVisible);
  EXPECT_EQ(shown(12), &faces[manager.cardDealingOrder[12]]);
}

TEST(DealEnd, LaysTheHandOutOnlyOnceTheDealHasEnded) {
  TableScene scene;
  scene.load();
  gameManagerScript& manager = scene.manager();
  // Twenty-one flights of at least 0.1 s, one after another, need 2.1 s or more, so the deal is
  // still running after half a second.
  scene.harness.advanceSeconds(0.5);
  // Reversing the list makes sure that laying the hand out now would have to change spots, so
  // unchanged spots prove that it was refused.
  std::reverse(manager.listOfCardsInTheMainPlayerHandRef.begin(),
               manager.listOfCardsInTheMainPlayerHandRef.end());
  std::vector<int> spots;
  for (const CardsDetails& card : manager.listOfAllShuffledCards) spots.push_back(card.spotRef);
  manager.StartCoroutine(manager.MoveCardToTheCorrectMainPlayerSpot());
  // No frame has passed since the start: the coroutine runs up to its first wait inside
  // StartCoroutine, so the message is already there.
  EXPECT_TRUE(scene.harness.log().contains("DM : Wait for cards to be dealed."));
  std::vector<int> after;
  for (const CardsDetails& card : manager.listOfAllShuffledCards) after.push_back(card.spotRef);
  EXPECT_EQ(after, spots);

  // The sort button during the deal sorts the list but flies nothing either; the deal goes on.
  scene.harness.log().clear();
  ASSERT_TRUE(scene.harness.pressObject("sortButtonObject"));
  EXPECT_TRUE(scene.harness.log().contains("DM : Wait for cards to be dealed."));
  EXPECT_FALSE(manager.cardsAreSortedByRank);
  scene.finishDeal();
  EXPECT_EQ(manager.listOfAllShuffledCards[51].spotRef, SpotNumbering::kDiscardPile);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(manager.listOfAllShuffledCards[manager.listOfCardsInTheMainPlayerHandRef[i]].spotRef,
              i);
  }
}

TEST(DiscardPile, StacksNewCardsInFrontAndLeavesOnlyTheTopClickable) {
  TableScene scene;
  scene.load();
  scene.finishDeal();
  gameManagerScript& manager = scene.manager();

  // Set by hand so that the reset to -1 further down can be seen.
  manager.lastCardRefDrawn = 51;
  const int mine = manager.listOfCardsInTheMainPlayerHandRef[3];
  // False asks for an ordinary discard with a flight; true, as in the next test, changes only the
  // lists.
  manager.MoveCardToDiscardPile(mine, false);
  EXPECT_EQ(manager.listOfCardsInTheDiscardPileRef, (std::vector<int>{51, mine}));
  EXPECT_EQ(manager.listOfCardsInTheMainPlayerHandRef.size(), 9);
  EXPECT_FALSE(manager.listOfCardsInTheMainPlayerHandRef.contains(mine));
  EXPECT_EQ(manager.lastCardRefDrawn, -1);
  EXPECT_FALSE(manager.listOfAllShuffledCards[51].clickable);
  EXPECT_TRUE(manager.listOfAllShuffledCards[mine].clickable);
  // The flight has the turn at once, so the card already counts as lying on the pile.
  EXPECT_EQ(manager.listOfAllShuffledCards[mine].spotType, 3);
  // cardSpeed serves as the duration of the flight in seconds, and the extra 0.05 covers the last
  // frame.
  scene.harness.advanceSeconds(manager.cardSpeed + 0.05);
  // Each discard lies one unit nearer the camera than the one below: -2 for the first card, -3 for
  // this one and -4 for the next.
  EXPECT_EQ(scene.cardPosition(mine), (Vec3{1.0f, 0.0f, -3.0f}));
  // The nine cards left have closed the gap at position 3 and fill spots 0 to 8.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(manager.listOfAllShuffledCards[manager.listOfCardsInTheMainPlayerHandRef[i]].spotRef,
              i);
  }

  const int theirs = manager.listOfCardsInTheMainOpponentHandRef[2];
  manager.MoveCardToDiscardPile(theirs, false);
  EXPECT_EQ(manager.listOfCardsInTheDiscardPileRef, (std::vector<int>{51, mine, theirs}));
  EXPECT_EQ(manager.listOfCardsInTheMainOpponentHandRef.size(), 9);
  scene.harness.advanceSeconds(0.35);
  EXPECT_EQ(scene.cardPosition(theirs), (Vec3{1.0f, 0.0f, -4.0f}));
  // The opponent's card was face down in the hand and is turned face up on its way to the pile.
  EXPECT_TRUE(manager.listOfAllShuffledCards[theirs].cardVisible);
  EXPECT_FALSE(manager.listOfAllShuffledCards[51].clickable);
  EXPECT_FALSE(manager.listOfAllShuffledCards[mine].clickable);
  EXPECT_TRUE(manager.listOfAllShuffledCards[theirs].clickable);
}

TEST(DiscardPile, TheLastDiscardChangesTheListsWithoutAFlight) {
  TableScene scene;
  scene.load();
  scene.finishDeal();
  gameManagerScript& manager = scene.manager();
  const int theirs = manager.listOfCardsInTheMainOpponentHandRef[0];
  const Vec3 before = scene.cardPosition(theirs);
  manager.MoveCardToDiscardPile(theirs, true);
  EXPECT_EQ(manager.listOfCardsInTheDiscardPileRef.back(), theirs);
  scene.harness.advanceSeconds(0.5);
  EXPECT_EQ(scene.cardPosition(theirs), before);
  // Spot 11 is where the opponent's first card was dealt: the card has joined the pile's list but
  // keeps its old spot and position.
  EXPECT_EQ(manager.listOfAllShuffledCards[theirs].spotRef, 11);
}

// queued is passed as the one-at-a-time argument of MoveInput, and shift as its last one, the
// lay-off shift.
struct InstantCase {
  bool queued;
  float shift;
};

// A short, stable label in the test's listing.
void PrintTo(const InstantCase& c, std::ostream* os) {
  *os << (c.queued ? "queued" : "free") << ", shift " << c.shift;
}

class InstantFlight : public ::testing::TestWithParam<InstantCase> {};

TEST_P(InstantFlight, LandsInsideTheCallThatStartsIt) {
  const InstantCase c = GetParam();
  TableScene scene;
  scene.load();
  scene.finishDeal();
  gameManagerScript& manager = scene.manager();
  // Card 20 was not dealt to either hand, so it starts face down in the stock. With no travel time
  // the flight must end inside StartCoroutine, and the checks below run without a single frame in
  // between.
  manager.StartCoroutine(manager.MoveInput(20, SpotNumbering::kLayOffMP, manager.moveInputCurve,
                                           c.queued, kTurnFaceUp, kNotLastCardDealt, kNoTravelTime,
                                           kMPIsNotPlaying, c.shift));
  const Vec3 spot = scene.spotPosition(24);
  // The shift moves the card sideways and nearer the camera by the same amount: with 0.6 it rests
  // at x + 0.6 and 10.6 in front of the spot.
  EXPECT_EQ(scene.cardPosition(20), (Vec3{spot.x + c.shift, spot.y, spot.z - 10.0f - c.shift}));
  EXPECT_TRUE(manager.listOfAllShuffledCards[20].cardVisible);
  EXPECT_EQ(manager.listOfAllShuffledCards[20].spotRef, SpotNumbering::kLayOffMP);
  EXPECT_EQ(manager.listOfAllShuffledCards[20].spotType, SpotType::kOther);
  // Both flags must be down again even when the flight was queued, or later moves would wait for
  // one that has already ended.
  EXPECT_FALSE(manager.anAnimationIsRunning);
  EXPECT_FALSE(manager.cardIsBeingMovedOneAtATime);
}

INSTANTIATE_TEST_SUITE_P(Cases, InstantFlight,
                         ::testing::Values(InstantCase{false, 0.0f}, InstantCase{true, 0.0f},
                                           InstantCase{false, 0.6f}));

TEST(OpponentHand, ACardJoiningItCountsOnSpotTwentyOneAtOnce) {
  TableScene scene;
  scene.load();
  scene.finishDeal();
  gameManagerScript& manager = scene.manager();
  // The test takes the entry off the stock list itself before it sends card 50 to the hand.
  manager.listOfCardsInStockPile.pop_back();
  manager.MoveCardToMainOpponentHand(50);
  EXPECT_EQ(manager.listOfAllShuffledCards[50].spotRef, SpotNumbering::kLastMainOpponentSpot);
  EXPECT_EQ(manager.listOfAllShuffledCards[50].spotType, 1);
  EXPECT_EQ(manager.listOfCardsInTheMainOpponentHandRef.back(), 50);
  // The lists and the spot change at once while the picture is still on its way; it arrives only
  // after the frames run below.
  EXPECT_NE(scene.cardPosition(50), (Vec3{4.0f, 2.5f, -11.0f}));
  scene.harness.advanceSeconds(0.35);
  EXPECT_EQ(scene.cardPosition(50), (Vec3{4.0f, 2.5f, -11.0f}));
  EXPECT_FALSE(manager.listOfAllShuffledCards[50].cardVisible);
}

TEST(OpponentHand, SnapsIntoItsOrderOnceNothingFlies) {
  TableScene scene;
  scene.load();
  scene.finishDeal();
  gameManagerScript& manager = scene.manager();
  // This flight of 0.3 s is there to keep the table busy, so that the reordering started next has
  // to wait.
  manager.StartCoroutine(manager.MoveInput(20, SpotNumbering::kLayOffMP, manager.moveInputCurve,
                                           kNotOneAtATime, kKeepItsFace, kNotLastCardDealt, 0.3f,
                                           kMPIsNotPlaying, kNoLayOffShift));
  // Card 19, dealt to spot 20, now heads the list and belongs on spot 11, so a reordering that
  // came too early would show on it.
  std::reverse(manager.listOfCardsInTheMainOpponentHandRef.begin(),
               manager.listOfCardsInTheMainOpponentHandRef.end());
  manager.StartCoroutine(manager.MoveCardToTheCorrectMainOpponentSpot());
  scene.harness.step(3);
  EXPECT_EQ(manager.listOfAllShuffledCards[19].spotRef, 20);  // still where it was dealt
  // The three frames already run plus 0.3 s outlast the blocking flight and leave time for the
  // snap.
  scene.harness.advanceSeconds(0.3);
  for (int i = 0; i < 10; ++i) {
    const int card = manager.listOfCardsInTheMainOpponentHandRef[i];
    const Vec3 spot = scene.spotPosition(11 + i);
    EXPECT_EQ(manager.listOfAllShuffledCards[card].spotRef, 11 + i);
    // The cards lie exactly on their places, still face down, and the last check confirms that no
    // animation is left running.
    EXPECT_EQ(scene.cardPosition(card), (Vec3{spot.x, spot.y, spot.z - 10.0f}));
    EXPECT_FALSE(manager.listOfAllShuffledCards[card].cardVisible);
  }
  EXPECT_FALSE(manager.anAnimationIsRunning);
}

}  // namespace
}  // namespace game::test

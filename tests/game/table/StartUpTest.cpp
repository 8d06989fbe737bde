// The start of a hand: who plays first, the shuffle, the card records and the deal lists.

#include <algorithm>
#include <numeric>
#include <optional>

#include <gtest/gtest.h>

#include "game/table/SpotNumbering.h"
#include "game/turn/GameStatus.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

// Loads the real table scene and checks what the start of a hand leaves behind: the first player,
// the card order, the deal lists, the flags and the advert request. Preferences, resumed-hand data
// and the random source are set before load(), because loading runs the start-up sequence. Storing
// the first player removes the draw that would otherwise precede the 51 draws of the shuffle, so
// tests that fix or count those draws store it first. Checks right after load() see the deal still
// in flight; finishDeal() runs it to its end.
constexpr const char* kFirstKey = "mainPlayerPlaysFirst";

// The shuffle's draws after an optional first-player draw: any value is valid for 0..e-1.
std::vector<int> withShuffle(std::optional<int> firstDraw) {
  std::vector<int> draws;
  if (firstDraw) draws.push_back(*firstDraw);
  // The shuffle draws once for each position from 51 down to 1, hence 51 values; 0 lies in each
  // range, even the last, which holds nothing else.
  draws.insert(draws.end(), 51, 0);
  return draws;
}

// One start of a hand: what is stored and drawn, and what must follow. `storedAfter` is 1 when the
// main player plays first and 0 otherwise, so the next new hand, which inverts it, goes to the
// other side.
struct FirstCase {
  const char* what;
  std::optional<int> stored;     // nothing: no key
  std::optional<int> firstDraw;  // the draw over {0, 1} when there is no key
  bool mainPlayerFirst;
  int storedAfter;
  // A resumed hand, dealt again from the value its deal found stored (none: it drew); `stored` is
  // then the value that deal left.
  bool resumed;
  std::optional<int> storedAtItsDeal;
};

// A short, stable label in the test's listing.
void PrintTo(const FirstCase& c, std::ostream* os) { *os << c.what; }

class WhoPlaysFirst : public ::testing::TestWithParam<FirstCase> {};

TEST_P(WhoPlaysFirst, IsDecidedStoredAndOutlined) {
  const FirstCase c = GetParam();
  TableScene scene;
  if (c.stored) scene.preferences.setInt(kFirstKey, *c.stored);
  // The scene was registered with a pointer to this member, so the start reads what is set here
  // before load().
  scene.handStart = {c.resumed, c.storedAtItsDeal};
  scene.random.setSource(std::make_unique<platform::ReplaySource>(withShuffle(c.firstDraw)));
  scene.load();
  gameManagerScript& manager = scene.manager();
  EXPECT_EQ(manager.mainPlayerPlaysFirst, c.mainPlayerFirst);
  // The fallback of -1 matches no case, so a key that was never written fails the check.
  EXPECT_EQ(scene.preferences.getInt(kFirstKey, -1), c.storedAfter);
  // The first draw of a first hand ever is over {0, 1}.
  if (c.firstDraw) {
    EXPECT_EQ(scene.random.draws().front(), (platform::RandomDraw{0, 2, *c.firstDraw}));
  }
  EXPECT_EQ(manager.outlinesForPic[0]->activeSelf(), c.mainPlayerFirst);
  EXPECT_EQ(manager.outlinesForPic[1]->activeSelf(), !c.mainPlayerFirst);
}

// A new hand inverts what is stored: 0 puts the main player first and writes 1, while 1 or 5 puts
// the opponent first and writes 0. A draw is taken as it is, so 1 means the main player. The cases
// are named by index because GoogleTest does not accept the spaces and commas of `what` in a test
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhoPlaysFirst,
    ::testing::Values(FirstCase{"no key, draw 0", std::nullopt, 0, false, 0, false, std::nullopt},
                      FirstCase{"no key, draw 1", std::nullopt, 1, true, 1, false, std::nullopt},
                      FirstCase{"stored 0", 0, std::nullopt, true, 1, false, std::nullopt},
                      FirstCase{"stored 1", 1, std::nullopt, false, 0, false, std::nullopt},
                      FirstCase{"stored 5 counts as 1", 5, std::nullopt, false, 0, false,
                                std::nullopt},
                      // A resumed hand is dealt again as it was, whatever is stored now: no flip,
                      // the same draw.
                      FirstCase{"resumed, its deal found 0", 1, std::nullopt, true, 1, true, 0},
                      FirstCase{"resumed, its deal found 1", 0, std::nullopt, false, 0, true, 1},
                      FirstCase{"resumed, its deal drew 1", 1, 1, true, 1, true, std::nullopt},
                      FirstCase{"resumed, its deal drew 0", 0, 0, false, 0, true, std::nullopt}),
    [](const auto& info) { return std::to_string(info.index); });

// The preferences belong to the TableScene and outlast each load, so every hand inverts the value
// the previous one wrote: hands 1 and 3 differ from the opening hand, and hand 2 matches it.
TEST(WhoPlaysFirstAcrossHands, AlternatesWithEveryLoadOfTheScene) {
  TableScene scene;
  scene.load();
  const bool first = scene.manager().mainPlayerPlaysFirst;
  for (int hand = 1; hand <= 3; ++hand) {
    scene.load();
    EXPECT_EQ(scene.manager().mainPlayerPlaysFirst, hand % 2 == 1 ? !first : first);
    EXPECT_EQ(scene.preferences.getInt(kFirstKey), scene.manager().mainPlayerPlaysFirst ? 1 : 0);
  }
}

// Follows the order from 0 and accepts it only if the first return to 0 comes after as many steps
// as there are entries. {1, 2, 0} returns after 3 steps and passes; {1, 0, 2} returns after 2 and
// fails. An empty order gives false, and the entries must be valid indexes into it.
bool isSingleCycle(const std::vector<int>& order) {
  int at = 0;
  for (int steps = 1; steps <= static_cast<int>(order.size()); ++steps) {
    at = order[at];
    if (at == 0) return steps == static_cast<int>(order.size());
  }
  return false;
}

TEST(Shuffle, GivesOneCycleThroughAllFiftyTwoCardsForManySeeds) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    TableScene scene;
    scene.storeWhoPlaysFirst(true);
    scene.random.setSeed(seed);
    scene.load();
    const std::vector<int>& order = scene.manager().cardDealingOrder;
    ASSERT_EQ(order.size(), 52u);
    // Once sorted, the order must read 0 to 51, which shows that no face is missing or dealt
    // twice.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(kNumberOfCards);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
    for (int i = 0; i < kNumberOfCards; ++i) EXPECT_NE(order[i], i) << "card " << i;
    EXPECT_TRUE(isSingleCycle(order));
  }
}

// Each step draws over the positions below e only; the last step (e = 1) can only swap 1 and 0.
TEST(Shuffle, DrawsBelowEachPositionFromTheTopDown) {
  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  scene.load();
  const auto& draws = scene.random.draws();
  ASSERT_EQ(draws.size(), 51u);
  for (int k = 0; k < 51; ++k) {
    EXPECT_EQ(draws[k].minInclusive, 0);
    // Step k settles position 51 - k, and the bound is exclusive: the first draw is over 0 to 50,
    // the last over 0 alone.
    EXPECT_EQ(draws[k].maxExclusive, 51 - k);
  }
  EXPECT_EQ(draws.back(), (platform::RandomDraw{0, 1, 0}));
}

struct ReplayCase {
  const char* what;
  int draw;  // -1: e - 1 at each step
  // With draw 0, position 51 takes face 0 and position 50 then takes face 51, so card i ends with
  // face i + 1. With the neighbour, face 51 travels down to card 0 and card 51 gets face 50: a
  // shift of 51, which is -1 modulo 52.
  int shiftOfFace;
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.what; }

class ShuffleReplay : public ::testing::TestWithParam<ReplayCase> {};

// Swapping every position with 0 rotates the faces one way; swapping each with its left neighbour
// rotates them the other way.
TEST_P(ShuffleReplay, GivesTheOrderOfTheSwaps) {
  const ReplayCase c = GetParam();
  std::vector<int> draws;
  for (int e = 51; e >= 1; --e) draws.push_back(c.draw < 0 ? e - 1 : c.draw);
  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  scene.random.setSource(std::make_unique<platform::ReplaySource>(draws));
  scene.load();
  for (int i = 0; i < kNumberOfCards; ++i) {
    EXPECT_EQ(scene.manager().cardDealingOrder[i], (i + c.shiftOfFace) % 52) << "card " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Swaps, ShuffleReplay,
                         ::testing::Values(ReplayCase{"all with 0", 0, 1},
                                           ReplayCase{"each with its neighbour", -1, 51}));

TEST(Shuffle, ReplayingTheDrawsOfAnOrderDealsExactlyThatOrder) {
  std::map<int, int> fixed;
  fixFaces(fixed, 0, "7D 3S KC 7H 5S 2H 6S 7C 9D 4S");
  // Card 50 is the last of the stock list and card 51 the face-up card; singleCycleOrder() fills
  // in the 40 cards left open.
  fixFaces(fixed, 50, "7S AH");
  const std::vector<int> order = singleCycleOrder(fixed);
  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  scene.deal(order);
  scene.load();
  EXPECT_EQ(scene.manager().cardDealingOrder, order);
  EXPECT_EQ(scene.handCodes(scene.manager().listOfCardsInTheMainPlayerHandRef),
            "7D 3S KC 7H 5S 2H 6S 7C 9D 4S");
}

TEST(DealLists, SplitTheCardsByReference) {
  TableScene scene;
  scene.load();
  const gameManagerScript& manager = scene.manager();
  EXPECT_EQ(manager.listOfCardsInTheMainPlayerHandRef, (CardList{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(manager.listOfCardsInTheMainOpponentHandRef,
            (CardList{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  std::vector<int> stock(31);
  std::iota(stock.begin(), stock.end(), 20);
  EXPECT_EQ(manager.listOfCardsInStockPile, stock);
  EXPECT_EQ(manager.listOfCardsInTheDiscardPileRef, std::vector<int>{51});
  EXPECT_EQ(manager.gameStatus, GameStatus::kFirstCardOffer);
  // Since 0 is a real card reference, -1 has to mark that no card has been drawn.
  EXPECT_EQ(manager.lastCardRefDrawn, -1);
}

TEST(DealLists, TheStockKeepsItsSpotAndItsBackAfterTheDeal) {
  TableScene scene;
  scene.load();
  scene.finishDeal();
  gameManagerScript& manager = scene.manager();
  EXPECT_EQ(manager.listOfCardsInStockPile.size(), 31u);
  EXPECT_EQ(manager.listOfCardsInStockPile.back(), 50);
  for (int c : manager.listOfCardsInStockPile) {
    SCOPED_TRACE(c);
    const CardsDetails& card = manager.listOfAllShuffledCards[c];
    EXPECT_EQ(card.spotRef, SpotNumbering::kStockPile);
    EXPECT_EQ(card.spotType, 2);
    EXPECT_FALSE(card.cardVisible);
    EXPECT_TRUE(card.clickable);
    EXPECT_EQ(scene.cardPosition(c), (platform::Vec3{-1.0f, 0.0f, -1.0f}));
  }
}

// Right after the start-up sequence, before the first frame: the first deal flight holds the turn.
TEST(StartUp, SetsTheTunablesAndFlagsOfAHand) {
  TableScene scene;
  scene.load();
  const gameManagerScript& m = scene.manager();
  EXPECT_FLOAT_EQ(m.waitBeforeCardBeingAutomaticallyDrawnFromStockPile, 0.5f);
  EXPECT_EQ(m.totalNumberOfSpots, 26);
  EXPECT_EQ(m.totalNumberOfCards, 52);
  EXPECT_FLOAT_EQ(m.cardInterspacePercentage, 0.8f);
  EXPECT_FLOAT_EQ(m.bordersExpressedInMultipleOfCardSizeX, 4.0f);
  EXPECT_EQ(m.lastCardRefDrawn, -1);
  EXPECT_EQ(m.gameStatus, GameStatus::kFirstCardOffer);
  EXPECT_EQ(m.currentRound, 1);
  EXPECT_FLOAT_EQ(m.opponentSpeed, 0.5f);
  EXPECT_FLOAT_EQ(m.cardSpeed, 0.3f);
  EXPECT_FLOAT_EQ(m.handScoreMenuOpenningSpeed, 3.0f);
  EXPECT_FLOAT_EQ(m.congratsTextAppearingTime, 3.0f);
  EXPECT_TRUE(m.cardsAreSortedByRank);
  EXPECT_FALSE(m.setHelpTextActiveRoutineIsRunning);
  EXPECT_FALSE(m.gameIsPaused);
  EXPECT_FALSE(m.handIsFinished);
  EXPECT_FALSE(m.mainPlayerHasKnocked);
  EXPECT_TRUE(m.cardArdBeingDealedAtTheStart);
  EXPECT_TRUE(m.anAnimationIsRunning);
  EXPECT_TRUE(m.cardIsBeingMovedOneAtATime);
  // A card counts as lying on the stock until its own flight starts: card 0 already has its hand
  // spot, while card 10 is still waiting.
  EXPECT_EQ(m.listOfAllShuffledCards[0].spotRef, 0);
  EXPECT_EQ(m.listOfAllShuffledCards[10].spotRef, SpotNumbering::kStockPile);
  EXPECT_EQ(m.numberOfSpotsTomoveToTheLeftForMP, 0);
  EXPECT_EQ(m.numberOfSpotsTomoveToTheLeftForMO, 0);
  EXPECT_FALSE(m.mainButtonIsAKnockButton);
  EXPECT_EQ(m.handResult, HandResult::NotDecided);
  EXPECT_EQ(m.bonusType, BonusType::None);
}

TEST(StartUp, AsksForAnInterstitialAdvertOnceEveryHand) {
  TableScene scene;
  scene.load();
  scene.load();
  // Two loads must leave two equal entries; comparing the whole list also fails on any further
  // advert call.
  const std::vector<platform::AdCall> prepared(
      2, {platform::AdCallKind::Prepare, content::Settings{}.advertUnitId, false});
  EXPECT_EQ(scene.adverts.calls(), prepared);
}

}  // namespace
}  // namespace game::test

// The main player's hand laid out sorted with its melds first and shifted left, the sort button,
// the deadwood labels, and the opponent's hand arranged at the end of a hand. The hands are dealt
// by replaying the shuffle's draws.

#include <string>

#include <gtest/gtest.h>

#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

struct Deal {
  const char* playerHand;    // cards 0..9
  const char* opponentHand;  // cards 10..19, or ""
  const char* stockTop;      // card 50, the first card drawn, or ""
};

class Arrangement : public ::testing::Test {
 protected:
  void deal(const Deal& d) {
    std::map<int, int> fixed;
    fixFaces(fixed, 0, d.playerHand);
    fixFaces(fixed, 10, d.opponentHand);
    fixFaces(fixed, 50, d.stockTop);
    scene.storeWhoPlaysFirst(true);
    scene.deal(singleCycleOrder(fixed));
    scene.load();
    scene.finishDeal();
  }
  // The main player takes the top card of the stock, as a draw does.
  void drawFromTheStock() {
    manager().listOfCardsInStockPile.pop_back();
    manager().MoveCardToMainPlayerHand(50);
    scene.harness.advanceSeconds(manager().cardSpeed + 0.05);
  }
  gameManagerScript& manager() { return scene.manager(); }
  std::string hand() { return scene.handCodes(manager().listOfCardsInTheMainPlayerHandRef); }

  // Spots 0 to n - 1 stand 0.5 left of their normal place, the others on it; every card of the
  // hand rests on the spot of its position.
  void expectShifted(int n) {
    EXPECT_EQ(manager().numberOfSpotsTomoveToTheLeftForMP, n);
    for (int i = 0; i < 11; ++i) {
      SCOPED_TRACE(i);
      EXPECT_FLOAT_EQ(scene.spotPosition(i).x, manager().startPosXMP[i] - (i < n ? 0.5f : 0.0f));
    }
    for (int i = 0; i < manager().listOfCardsInTheMainPlayerHandRef.size(); ++i) {
      const platform::Vec3 spot = scene.spotPosition(i);
      EXPECT_EQ(scene.cardPosition(manager().listOfCardsInTheMainPlayerHandRef[i]),
                (platform::Vec3{spot.x, spot.y, spot.z - 10.0f}));
    }
  }
  TableScene scene;
};

constexpr Deal kWorkedExample{"7D 3S KC 7H 5S 2H 6S 7C 9D 4S", "", "7S"};

TEST_F(Arrangement, ByRankPutsTheSequenceThenTheGroupFirst) {
  deal(kWorkedExample);
  // After the deal: ten cards, the four spades and the three sevens melded.
  EXPECT_EQ(hand(), "3S 4S 5S 6S 7D 7H 7C 2H 9D KC");
  expectShifted(7);
  EXPECT_EQ(manager().deadwoodScoreText->text, "21");

  drawFromTheStock();
  EXPECT_TRUE(manager().cardsAreSortedByRank);
  EXPECT_EQ(hand(), "3S 4S 5S 6S 7S 7D 7H 7C 2H 9D KC");
  expectShifted(8);
  EXPECT_EQ(manager().deadwoodScoreText->text, "21");
  EXPECT_TRUE(manager().listOfAllShuffledCards[50].cardVisible);
}

TEST_F(Arrangement, BySuitFollowsClubsDiamondsSpadesHeartsAndTheSortButtonSwitchesBack) {
  deal(kWorkedExample);
  drawFromTheStock();

  ASSERT_TRUE(scene.harness.pressObject("sortButtonObject"));
  scene.harness.advanceSeconds(manager().cardSpeed + 0.05);
  EXPECT_FALSE(manager().cardsAreSortedByRank);
  // Sorted 7C KC 7D 9D 3S 4S 5S 6S 7S 2H 7H; the group keeps the order of the sorted hand.
  EXPECT_EQ(hand(), "3S 4S 5S 6S 7S 7C 7D 7H KC 9D 2H");
  expectShifted(8);

  ASSERT_TRUE(scene.harness.pressObject("sortButtonObject"));
  scene.harness.advanceSeconds(manager().cardSpeed + 0.05);
  EXPECT_TRUE(manager().cardsAreSortedByRank);
  const std::string byRank = hand();
  EXPECT_EQ(byRank.substr(0, 14), "3S 4S 5S 6S 7S");
  // The three other sevens in the order the sort left them, then the deadwood by rank.
  for (const char* seven : {"7C", "7D", "7H"}) {
    EXPECT_NE(byRank.substr(15, 8).find(seven), std::string::npos) << seven;
  }
  EXPECT_EQ(byRank.substr(24), "2H 9D KC");
  expectShifted(8);
}

// Discards that break melds give the freed spots their normal place back: first the group of
// sevens goes (seven melded cards, then four), then the sequence (none).
TEST_F(Arrangement, MeldsBrokenByDiscardsGiveTheirSpotsBack) {
  deal(kWorkedExample);
  expectShifted(7);
  struct Step {
    int cardRef;  // of the dealt hand "7D 3S KC 7H 5S 2H 6S 7C 9D 4S"
    int melded;
    const char* deadwood;
  };
  for (const Step step : {Step{7, 4, "35"}, Step{9, 0, "49"}}) {
    SCOPED_TRACE(step.cardRef);
    manager().MoveCardToDiscardPile(step.cardRef, false);
    scene.harness.advanceSeconds(manager().cardSpeed + 0.05);
    EXPECT_EQ(manager().listOfCardsInTheDiscardPileRef.back(), step.cardRef);
    expectShifted(step.melded);
    EXPECT_EQ(manager().deadwoodScoreText->text, step.deadwood);
  }
  EXPECT_EQ(hand().substr(0, 11), "2H 3S 5S 6S");
}

TEST_F(Arrangement, AHandWithoutMeldsStaysInSortedOrderOnItsNormalSpots) {
  deal({"KS 3D 5S 7C 9C JD AC 2H 4C 6D", "", ""});
  EXPECT_EQ(hand(), "AC 2H 3D 4C 5S 6D 7C 9C JD KS");
  expectShifted(0);
  EXPECT_EQ(manager().deadwoodScoreText->text, "57");
  EXPECT_TRUE(manager().selectedCombiForMP.empty());
}

TEST_F(Arrangement, BigGinShiftsAllElevenSpotsAndShowsNoDeadwood) {
  deal({"2C 9S 5D AC TS 3C 6D 4C 7D 8S", "", "JS"});
  drawFromTheStock();
  EXPECT_EQ(manager().selectedCombiForMP.size(), 11);
  expectShifted(11);
  EXPECT_EQ(manager().deadwoodScoreText->text, "0");
}

TEST_F(Arrangement, TheOpponentsHandIsArrangedByRankAndSnapsFaceDown) {
  deal({"KS 3D 5S 7C 9C JD AC 2H 4C 6D", "KD 5H 2C 7H 6H KH 9D KC 4S QH", ""});
  manager().SortMOCards();
  EXPECT_EQ(scene.handCodes(manager().listOfCardsInTheMainOpponentHandRef),
            "5H 6H 7H KD KH KC 2C 4S 9D QH");
  EXPECT_EQ(manager().numberOfSpotsTomoveToTheLeftForMO, 6);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const platform::Vec3 spot = scene.spotPosition(11 + i);
    EXPECT_FLOAT_EQ(spot.x, manager().startPosXMP[i] - (i < 6 ? 0.5f : 0.0f));
    const int card = manager().listOfCardsInTheMainOpponentHandRef[i];
    EXPECT_EQ(scene.cardPosition(card), (platform::Vec3{spot.x, spot.y, spot.z - 10.0f}));
    EXPECT_FALSE(manager().listOfAllShuffledCards[card].cardVisible);
  }
  manager().DisplayDeadwoodMOPoints();
  EXPECT_EQ(manager().deadwoodMOScoreText->text, "25");
}

}  // namespace
}  // namespace game::test

// The opponent's trials on copies of the evaluation: the same scores as trying each card in the
// live lists and taking it out again, and the live lists left exactly as those in-place trials
// leave them, as computed for the hand with the last tried card added.

#include <random>

#include <gtest/gtest.h>

#include "tests/game/evaluation/EvaluationTestSupport.h"
#include "tests/game/evaluation/RandomHands.h"

namespace game::test {
namespace {

// The trial as the pile choice describes it, on the live lists: append the card, rebuild the
// opponent's candidates, choose its melds, score the deadwood less its highest unmatched card,
// remove the card again.
int inPlaceTrial(HandEvaluation& e, int cardRef) {
  CardList& hand = e.listOfCardsInTheMainOpponentHandRef;
  hand.push_back(cardRef);
  e.UpdateTestableSetLists(hand, e.listOfRefsOfSpadesInHandMO, e.listOfRefsOfClubsInHandMO,
                           e.listOfRefsOfHeartsInHandMO, e.listOfRefsOfDiamondsInHandMO,
                           e.testableSetsListMO);
  e.UpdateTestableRunsList(hand, e.repeatedRanksListMO, e.testableRunsListMO);
  e.GetSelectedCombiForMO();
  const int h = e.GetRefOfTheHighestCardInCardListNotSelectedInCombi(e.selectedCombiForMO, hand);
  const int score = e.GetDeadwoodPointsForMO() - (h < 0 ? 0 : e.cardValues[h].cardPoints);
  hand.remove(cardRef);
  return score;
}

TEST(TrialsTest, CopiesLeaveTheLiveListsAsTheInPlaceTrialsDo) {
  std::mt19937 random(4101);
  for (int round = 0; round < 2000; ++round) {
    const ShuffledDeck deck(random);
    // 22 distinct cards: both hands, the stock's top card and the discard pile's.
    const CardList first = deck.randomHand(random, 11);
    CardList rest;
    while (rest.size() < 11) {
      const CardList more = deck.randomHand(random, 1);
      if (!first.contains(more[0]) && !rest.contains(more[0])) rest.push_back(more[0]);
    }
    HandEvaluation live;
    live.cardValues = deck.values;
    for (int i = 0; i < 10; ++i) live.listOfCardsInTheMainPlayerHandRef.push_back(first[i]);
    for (int i = 0; i < 10; ++i) live.listOfCardsInTheMainOpponentHandRef.push_back(rest[i]);
    const int s = first[10];
    const int d = rest[10];
    // Most rounds start from evaluated hands, some from lists never evaluated (the first-card
    // offer before the main player's hand is sorted).
    if (round % 4 != 0) live.UpdateSelectedCombiGeneral();

    HandEvaluation inPlace = live;
    const int base = live.GetDeadwoodPointsForMO();
    const int scoreS = inPlaceTrial(inPlace, s);
    const int scoreD = inPlaceTrial(inPlace, d);

    const HandEvaluation before = live;
    EXPECT_EQ(live.withCardAddedToMO(s).trialScoreForMO(), scoreS);
    ASSERT_EQ(live, before) << "a trial on a copy changed the live evaluation";
    const HandEvaluation trialD = live.withCardAddedToMO(d);
    EXPECT_EQ(trialD.trialScoreForMO(), scoreD);
    live.keepMOListsOf(trialD);
    EXPECT_EQ(live.GetDeadwoodPointsForMP(), before.GetDeadwoodPointsForMP());
    EXPECT_EQ(before.GetDeadwoodPointsForMO(), base);
    ASSERT_EQ(live, inPlace) << "round " << round << ", opponent "
                             << codes(before.listOfCardsInTheMainOpponentHandRef, deck.values)
                             << ", trying " << codes(CardList{s, d}, deck.values);
  }
}

class TrialScoreTest : public EvaluationTest {};

TEST_F(TrialScoreTest, DeadwoodLessTheHighestUnmatchedCard) {
  evaluation.listOfCardsInTheMainOpponentHandRef = cards("7D 3S KC 7H 5S 2H 6S 7C 9D 4S");
  // The worked example: 21 deadwood, the king of clubs would go.
  EXPECT_EQ(evaluation.withCardAddedToMO(faceOf("7S")).trialScoreForMO(), 11);
  // Every card melded: nothing to discard, nothing left.
  evaluation.listOfCardsInTheMainOpponentHandRef = cards("AS 2S 3S 4C 5C 6C 7D 8D 9D TD");
  const HandEvaluation bigGin = evaluation.withCardAddedToMO(faceOf("JD"));
  EXPECT_EQ(bigGin.selectedCombiForMO.size(), 11);
  EXPECT_EQ(bigGin.trialScoreForMO(), 0);
}

// Before any evaluation of the opponent's hand (the first-card offer opens before the main
// player's hand is sorted) its selection is empty: the current deadwood is read from it as it is,
// so it is every card of the hand, melds included.
TEST_F(TrialScoreTest, CurrentDeadwoodReadsTheLiveSelectionWithoutRecomputing) {
  evaluation.listOfCardsInTheMainOpponentHandRef = cards("5H 6H 7H KC QD 2S 3D 9C 4C AH");
  EXPECT_EQ(evaluation.GetDeadwoodPointsForMO(), 5 + 6 + 7 + 10 + 10 + 2 + 3 + 9 + 4 + 1);
  evaluation.UpdateSelectedCombiGeneral();
  EXPECT_EQ(evaluation.GetDeadwoodPointsForMO(), 39);
  evaluation.withCardAddedToMO(faceOf("8H"));
  EXPECT_EQ(evaluation.GetDeadwoodPointsForMO(), 39);
}

}  // namespace
}  // namespace game::test

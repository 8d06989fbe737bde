// After the card records are in place, evaluating hands and asking about them takes nothing from
// the heap: the evaluation runs several times per turn and in every trial of the opponent.

#include <cstdint>

#include <gtest/gtest.h>

#include "platform/testing/AllocationCounter.h"
#include "tests/game/evaluation/EvaluationTestSupport.h"

namespace game::test {
namespace {

// Each hand is played against all five, itself included, so one evaluation object is refilled 25
// times with hands of ten and eleven cards.
TEST_F(EvaluationTest, EvaluatingHandsAllocatesNothing) {
  const CardList hands[] = {
      cards("7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S"), cards("AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH"),
      cards("JC JD JS JH 5C 5D 5S 5H 2C 2D 2S"), cards("AC 3D 5S 7H 9C JD KS 2H 4C 6D"),
      cards("TD 8C 8D 9D 8H TC 7D TH JD 9C 7C"),
  };
  // The hands are built before this reading because cards() goes through vectors of strings, which
  // may allocate; from here to the second reading nothing may.
  const std::uint64_t before = platform::allocationCount();
  // A counter stuck at zero would also give a difference of zero below, so a nonzero count is
  // required first.
  ASSERT_GT(before, 0u) << "the counter must see the deck being built";
  int total = 0;
  for (const CardList& mainPlayer : hands) {
    for (const CardList& opponent : hands) {
      evaluation.listOfCardsInTheMainPlayerHandRef = mainPlayer;
      evaluation.listOfCardsInTheMainOpponentHandRef = opponent;
      evaluation.UpdateSelectedCombiGeneral();
      total += evaluation.GetDeadwoodPointsForMP() + evaluation.GetDeadwoodPointsForMO();
      total += evaluation.GetRefOfTheHighestCardInCardListNotSelectedInCombi(
          evaluation.selectedCombiForMO, evaluation.listOfCardsInTheMainOpponentHandRef);
      total += evaluation.CheckIfAPlayerCanKnock(evaluation.selectedCombiForMP,
                                                 evaluation.listOfCardsInTheMainPlayerHandRef);
      // This reorders the evaluation's own list, which the next pairing assigns afresh.
      evaluation.SortCardsAccordingToRank(evaluation.listOfCardsInTheMainPlayerHandRef);
    }
  }
  EXPECT_EQ(platform::allocationCount() - before, 0u);
  EXPECT_GT(total, 0);
}

TEST_F(EvaluationTest, TrialsOnCopiesAllocateNothing) {
  evaluation.listOfCardsInTheMainPlayerHandRef = cards("AC 3D 5S 7H 9C JD KS 2H 4C 6D");
  evaluation.listOfCardsInTheMainOpponentHandRef = cards("7D 3S KC 7H 5S 2H 6S 7C 9D 4S");
  evaluation.UpdateSelectedCombiGeneral();
  const std::uint64_t before = platform::allocationCount();
  // With 7S the spades 3 to 7 and the other three sevens meld, leaving KC, 9D and 2H, 21 points;
  // the expected 11 is what remains without the king.
  const int scoreS = evaluation.withCardAddedToMO(faceOf("7S")).trialScoreForMO();
  const HandEvaluation trialD = evaluation.withCardAddedToMO(faceOf("8S"));
  evaluation.keepMOListsOf(trialD);
  EXPECT_EQ(platform::allocationCount() - before, 0u);
  EXPECT_EQ(scoreS, 11);
}

}  // namespace
}  // namespace game::test

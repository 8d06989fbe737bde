// Same-rank group candidates: three cards of a rank give one candidate, four give the whole group
// and each of its four groups of three, so that a card of the group stays free for a sequence.

#include <stdexcept>

#include "game/evaluation/HandEvaluation.h"

namespace game {

void HandEvaluation::UpdateTestableRunsList(const CardList& listOfCardsOfAPlayer,
                                            RepeatedRankLists& repeatedRanksList,
                                            TestableRunLists& testableRunsList) const {
  // The candidate array is sized for eleven cards.
  if (listOfCardsOfAPlayer.size() > kMaxCardsInHand) {
    throw std::length_error("a hand holds at most 11 cards");
  }
  UpdateRepeatedRanksList(listOfCardsOfAPlayer, repeatedRanksList);
  ClearArrayOfList(testableRunsList);
  FindTestableRunsFromRepeatedRankListToUpdateTestableRunsList(testableRunsList, repeatedRanksList);
}

void HandEvaluation::UpdateTestableRunsListForMP() {
  UpdateTestableRunsList(listOfCardsInTheMainPlayerHandRef, repeatedRanksListMP,
                         testableRunsListMP);
}

void HandEvaluation::UpdateTestableRunsListForMO() {
  UpdateTestableRunsList(listOfCardsInTheMainOpponentHandRef, repeatedRanksListMO,
                         testableRunsListMO);
}

// Entry rank - 1 gets the hand's cards of that rank, in hand order.
void HandEvaluation::UpdateRepeatedRanksList(const CardList& listInWhichYouLookForRuns,
                                             RepeatedRankLists& repeatedRanksList) const {
  ClearArrayOfList(repeatedRanksList);
  for (int c : listInWhichYouLookForRuns) {
    repeatedRanksList[cardValues[c].rank - 1].push_back(c);
  }
}

void HandEvaluation::FindTestableRunsFromRepeatedRankListToUpdateTestableRunsList(
    TestableRunLists& listofTestableRunsYouFill,
    const RepeatedRankLists& listOfRepeatedRankYouLookInto) {
  int a = 0;
  for (const CardList& g : listOfRepeatedRankYouLookInto) {
    if (g.size() == 3) {
      listofTestableRunsYouFill[a++] = g;
    } else if (g.size() == 4) {
      listofTestableRunsYouFill[a++] = g;
      listofTestableRunsYouFill[a++] = CardList{g[1], g[2], g[3]};
      listofTestableRunsYouFill[a++] = CardList{g[0], g[2], g[3]};
      listofTestableRunsYouFill[a++] = CardList{g[0], g[1], g[3]};
      listofTestableRunsYouFill[a++] = CardList{g[0], g[1], g[2]};
    }
  }
}

}  // namespace game

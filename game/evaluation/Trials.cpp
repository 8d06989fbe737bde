// The opponent's "what if": a card tried in its hand on a copy of the evaluation. The copy holds
// fixed arrays only, so trying a card takes nothing from the heap.

#include "game/evaluation/HandEvaluation.h"

namespace game {

HandEvaluation HandEvaluation::withCardAddedToMO(int cardRef) const {
  HandEvaluation trial(*this);
  trial.listOfCardsInTheMainOpponentHandRef.push_back(cardRef);
  trial.UpdateTestableSetListForMO();
  trial.UpdateTestableRunsListForMO();
  trial.GetSelectedCombiForMO();
  return trial;
}

// A card that would give a big gin leaves nothing to discard: its deadwood, 0, is the score.
int HandEvaluation::trialScoreForMO() const {
  const int h = GetRefOfTheHighestCardInCardListNotSelectedInCombi(
      selectedCombiForMO, listOfCardsInTheMainOpponentHandRef);
  return GetDeadwoodPointsForMO() - (h < 0 ? 0 : cardValues[h].cardPoints);
}

void HandEvaluation::keepMOListsOf(const HandEvaluation& trial) {
  listOfRefsOfSpadesInHandMO = trial.listOfRefsOfSpadesInHandMO;
  listOfRefsOfClubsInHandMO = trial.listOfRefsOfClubsInHandMO;
  listOfRefsOfHeartsInHandMO = trial.listOfRefsOfHeartsInHandMO;
  listOfRefsOfDiamondsInHandMO = trial.listOfRefsOfDiamondsInHandMO;
  testableSetsListMO = trial.testableSetsListMO;
  repeatedRanksListMO = trial.repeatedRanksListMO;
  testableRunsListMO = trial.testableRunsListMO;
  allTestableCombiMO = trial.allTestableCombiMO;
  validatedCombiMO = trial.validatedCombiMO;
  selectedCombiForMO = trial.selectedCombiForMO;
  finalSelectedCombiListMO = trial.finalSelectedCombiListMO;
}

}  // namespace game

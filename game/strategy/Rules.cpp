/*
 * Finds whether a hand may knock and which card it would discard, by loading it into a fresh
 * game::HandEvaluation and asking that class.
 */
#include "game/strategy/Rules.h"

#include "game/evaluation/HandEvaluation.h"

namespace strategy {

KnockTest knockTestOf(const std::vector<int>& hand) {
  // Card references are face numbers; the hand goes on the opponent's side.
  game::HandEvaluation evaluation;
  for (int face : hand) evaluation.listOfCardsInTheMainOpponentHandRef.push_back(face);
  evaluation.UpdateTestableSetListForMO();
  evaluation.UpdateTestableRunsListForMO();
  evaluation.GetSelectedCombiForMO();
  KnockTest test;
  // Both answers are worked out from the same selectedCombiForMO, so the selection above has to
  // come first.
  test.allowed = evaluation.CheckIfAPlayerCanKnock(evaluation.selectedCombiForMO,
                                                   evaluation.listOfCardsInTheMainOpponentHandRef);
  test.discard = evaluation.GetRefOfTheHighestCardInCardListNotSelectedInCombi(
      evaluation.selectedCombiForMO, evaluation.listOfCardsInTheMainOpponentHandRef);
  return test;
}

}  // namespace strategy

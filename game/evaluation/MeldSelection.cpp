// Meld selection: the combination of at most three disjoint candidates that melds the most points
// (the first one on a tie), and the questions the game asks of a hand once its melds are chosen.

#include <cstdint>

#include "game/evaluation/HandEvaluation.h"

namespace game {

namespace {

constexpr std::uint64_t bit(int cardRef) { return std::uint64_t{1} << cardRef; }

std::uint64_t maskOf(const CardList& cards) {
  std::uint64_t mask = 0;
  for (int c : cards) mask |= bit(c);
  return mask;
}

}  // namespace

void HandEvaluation::UpdateSelectedCombiGeneral() {
  UpdateTestableSetLists(listOfCardsInTheMainPlayerHandRef, listOfRefsOfSpadesInHandMP,
                         listOfRefsOfClubsInHandMP, listOfRefsOfHeartsInHandMP,
                         listOfRefsOfDiamondsInHandMP, testableSetsListMP);
  UpdateTestableRunsList(listOfCardsInTheMainPlayerHandRef, repeatedRanksListMP,
                         testableRunsListMP);
  GetSelectedCombiForMP();
  UpdateTestableSetLists(listOfCardsInTheMainOpponentHandRef, listOfRefsOfSpadesInHandMO,
                         listOfRefsOfClubsInHandMO, listOfRefsOfHeartsInHandMO,
                         listOfRefsOfDiamondsInHandMO, testableSetsListMO);
  UpdateTestableRunsList(listOfCardsInTheMainOpponentHandRef, repeatedRanksListMO,
                         testableRunsListMO);
  GetSelectedCombiForMO();
}

void HandEvaluation::GetSelectedCombiForMP() {
  PutAllTestableSetsAndRunInAllTestableCombiList(allTestableCombiMP, testableSetsListMP,
                                                 testableRunsListMP);
  UpdateValidatedCombi(allTestableCombiMP, validatedCombiMP);
  GetDeadwoodPointForValidatedCombi(validatedCombiMP, allTestableCombiMP);
  GetListOfSelectedCombiFromValidatedCombi(validatedCombiMP, allTestableCombiMP, selectedCombiForMP,
                                           finalSelectedCombiListMP);
}

void HandEvaluation::GetSelectedCombiForMO() {
  PutAllTestableSetsAndRunInAllTestableCombiList(allTestableCombiMO, testableSetsListMO,
                                                 testableRunsListMO);
  UpdateValidatedCombi(allTestableCombiMO, validatedCombiMO);
  GetDeadwoodPointForValidatedCombi(validatedCombiMO, allTestableCombiMO);
  GetListOfSelectedCombiFromValidatedCombi(validatedCombiMO, allTestableCombiMO, selectedCombiForMO,
                                           finalSelectedCombiListMO);
}

// Sequences keep their indices 0 to 44, group g becomes candidate 45 + g.
void HandEvaluation::PutAllTestableSetsAndRunInAllTestableCombiList(
    AllTestableCombi& allTestableCombi, const TestableSetLists& testableSetLists,
    const TestableRunLists& testableRunLists) {
  // Emptying every entry and copying the non-empty ones, in one pass.
  for (int i = 0; i < kNumberOfTestableSets; ++i) {
    if (testableSetLists[i].empty()) {
      allTestableCombi[i].clear();
    } else {
      allTestableCombi[i] = testableSetLists[i];
    }
  }
  for (int g = 0; g < kNumberOfTestableRuns; ++g) {
    CardList& entry = allTestableCombi[kNumberOfTestableSets + g];
    if (testableRunLists[g].empty()) {
      entry.clear();
    } else {
      entry = testableRunLists[g];
    }
  }
}

// Finding the winner needs the points of each combination, so they are summed here already; the
// winning record carries them.
void HandEvaluation::UpdateValidatedCombi(const AllTestableCombi& allTestableCombi,
                                          ValidatedCombi& validatedCombi) const {
  validatedCombi.rebuild(allTestableCombi, cardValues);
}

// The melded points of the kept record, from its members' cards.
void HandEvaluation::GetDeadwoodPointForValidatedCombi(
    ValidatedCombi& validatedCombi, const AllTestableCombi& allTestableCombi) const {
  if (validatedCombi.empty()) return;
  CombiRecord& record = validatedCombi.leader();
  record[3] = 0;
  for (int s = 0; s < 3; ++s) {
    if (record[s] >= 0)
      record[3] += GetTotalPointsValueForAListOfCardRef(allTestableCombi[record[s]]);
  }
}

void HandEvaluation::GetListOfSelectedCombiFromValidatedCombi(
    const ValidatedCombi& validatedCombi, const AllTestableCombi& allTestableCombi,
    CardList& selectedCombiList, FinalSelectedCombiList& finalSelectedCombiList) {
  selectedCombiList.clear();
  ClearArrayOfList(finalSelectedCombiList);
  if (validatedCombi.empty()) return;
  const CombiRecord& record = validatedCombi.leader();
  for (int s = 0; s < 3; ++s) {
    if (record[s] < 0) continue;
    for (int c : allTestableCombi[record[s]]) {
      selectedCombiList.push_back(c);
      finalSelectedCombiList[s].push_back(c);
    }
  }
}

bool HandEvaluation::CheckForOverlappBetwenTwoLists(const CardList& listA, const CardList& listB) {
  for (int c : listB) {
    if (listA.contains(c)) return true;
  }
  return false;
}

int HandEvaluation::GetHighestDeadwoodPointValidatedCombi(const ValidatedCombi& validatedCombi) {
  return validatedCombi.empty() ? 0 : validatedCombi.indexOf(validatedCombi.leader());
}

int HandEvaluation::GetTotalPointsValueForAListOfCardRef(const CardList& listOfCardRef) const {
  int total = 0;
  for (int c : listOfCardRef) total += cardValues[c].cardPoints;
  return total;
}

CardList HandEvaluation::GetCardRefThatAreNotInSelectedCombiList(const CardList& selectedCombiList,
                                                                 const CardList& handYouLookInto) {
  const std::uint64_t selected = maskOf(selectedCombiList);
  CardList deadwood;
  for (int c : handYouLookInto) {
    if (!(selected & bit(c))) deadwood.push_back(c);
  }
  return deadwood;
}

// The first card in hand order among the most valuable ones.
int HandEvaluation::GetRefOfTheHighestCardInCardListNotSelectedInCombi(
    const CardList& selectedCombiList, const CardList& handYouLookInto) const {
  int bestPoints = 0;
  int result = -1;
  for (int c : GetCardRefThatAreNotInSelectedCombiList(selectedCombiList, handYouLookInto)) {
    if (cardValues[c].cardPoints > bestPoints) {
      bestPoints = cardValues[c].cardPoints;
      result = c;
    }
  }
  return result;
}

// Asked on the 11-card hand after a draw: the knocker discards the highest deadwood card, and what
// remains must be 10 points or less.
bool HandEvaluation::CheckIfAPlayerCanKnock(const CardList& selectedCombiList,
                                            const CardList& handYouLookInto) const {
  const int total = GetTotalPointsValueForAListOfCardRef(
      GetCardRefThatAreNotInSelectedCombiList(selectedCombiList, handYouLookInto));
  const int h =
      GetRefOfTheHighestCardInCardListNotSelectedInCombi(selectedCombiList, handYouLookInto);
  if (h == -1) return true;
  return total - cardValues[h].cardPoints <= 10;
}

int HandEvaluation::GetDeadwoodPointsForMP() const {
  return deadwoodPoints(selectedCombiForMP, listOfCardsInTheMainPlayerHandRef,
                        finalSelectedCombiListMO);
}

int HandEvaluation::GetDeadwoodPointsForMO() const {
  return deadwoodPoints(selectedCombiForMO, listOfCardsInTheMainOpponentHandRef,
                        finalSelectedCombiListMP);
}

// Cards laid off on the other player's melds at the end of a hand lie in that player's meld lists
// and no longer count.
int HandEvaluation::deadwoodPoints(const CardList& selectedCombi, const CardList& hand,
                                   const FinalSelectedCombiList& otherPlayersMelds) const {
  CardList deadwood = GetCardRefThatAreNotInSelectedCombiList(selectedCombi, hand);
  for (const CardList& meld : otherPlayersMelds) {
    for (int c : meld) deadwood.remove(c);
  }
  return GetTotalPointsValueForAListOfCardRef(deadwood);
}

}  // namespace game

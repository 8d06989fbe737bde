// Same-suit sequence candidates: the maximal stretches of consecutive ranks in each suit, then the
// shorter stretches inside each long one. The ace is low only: ace-2-3 is a sequence,
// queen-king-ace is not.

#include <stdexcept>

#include "game/evaluation/HandEvaluation.h"

namespace game {

namespace {

int firstEmptyEntry(std::span<const CardList> lists) {
  int i = 0;
  while (i < static_cast<int>(lists.size()) && !lists[i].empty()) ++i;
  return i;
}

}  // namespace

void HandEvaluation::UpdateTestableSetLists(const CardList& listInWhichYouLookForSets,
                                            CardList& listOfRefsOfSpadesInHand,
                                            CardList& listOfRefsOfClubsInHand,
                                            CardList& listOfRefsOfHeartsInHand,
                                            CardList& listOfRefsOfDiamondsInHand,
                                            TestableSetLists& testableSetLists) const {
  // The candidate array is sized for eleven cards.
  if (listInWhichYouLookForSets.size() > kMaxCardsInHand) {
    throw std::length_error("a hand holds at most 11 cards");
  }
  UpdateListsForEachColor(listInWhichYouLookForSets, listOfRefsOfSpadesInHand,
                          listOfRefsOfClubsInHand, listOfRefsOfHeartsInHand,
                          listOfRefsOfDiamondsInHand);
  ClearArrayOfList(testableSetLists);
  UpdateTestableSetListForOneSuitWithTheFirstSimpleCombination(listOfRefsOfSpadesInHand,
                                                               testableSetLists);
  UpdateTestableSetListForOneSuitWithTheFirstSimpleCombination(listOfRefsOfClubsInHand,
                                                               testableSetLists);
  UpdateTestableSetListForOneSuitWithTheFirstSimpleCombination(listOfRefsOfHeartsInHand,
                                                               testableSetLists);
  UpdateTestableSetListForOneSuitWithTheFirstSimpleCombination(listOfRefsOfDiamondsInHand,
                                                               testableSetLists);
  FindOtherCombinationsFromTheFirstSimpleCombination(testableSetLists);
}

void HandEvaluation::UpdateTestableSetListForMP() {
  UpdateTestableSetLists(listOfCardsInTheMainPlayerHandRef, listOfRefsOfSpadesInHandMP,
                         listOfRefsOfClubsInHandMP, listOfRefsOfHeartsInHandMP,
                         listOfRefsOfDiamondsInHandMP, testableSetsListMP);
}

void HandEvaluation::UpdateTestableSetListForMO() {
  UpdateTestableSetLists(listOfCardsInTheMainOpponentHandRef, listOfRefsOfSpadesInHandMO,
                         listOfRefsOfClubsInHandMO, listOfRefsOfHeartsInHandMO,
                         listOfRefsOfDiamondsInHandMO, testableSetsListMO);
}

void HandEvaluation::UpdateListsForEachColor(const CardList& listInWhichYouLookForSets,
                                             CardList& listOfRefsOfSpadesInHand,
                                             CardList& listOfRefsOfClubsInHand,
                                             CardList& listOfRefsOfHeartsInHand,
                                             CardList& listOfRefsOfDiamondsInHand) const {
  listOfRefsOfSpadesInHand.clear();
  listOfRefsOfClubsInHand.clear();
  listOfRefsOfHeartsInHand.clear();
  listOfRefsOfDiamondsInHand.clear();
  for (int c : listInWhichYouLookForSets) {
    switch (listOfAllShuffledCards[c].color) {
      case 0:
        listOfRefsOfClubsInHand.push_back(c);
        break;
      case 1:
        listOfRefsOfDiamondsInHand.push_back(c);
        break;
      case 2:
        listOfRefsOfSpadesInHand.push_back(c);
        break;
      case 3:
        listOfRefsOfHeartsInHand.push_back(c);
        break;
      default:
        break;
    }
  }
  SortCardsAccordingToRank(listOfRefsOfSpadesInHand);
  SortCardsAccordingToRank(listOfRefsOfClubsInHand);
  SortCardsAccordingToRank(listOfRefsOfHeartsInHand);
  SortCardsAccordingToRank(listOfRefsOfDiamondsInHand);
}

// Appends every unbroken stretch of at least three ranks after the candidates already there.
// Shorter stretches leave nothing behind.
void HandEvaluation::UpdateTestableSetListForOneSuitWithTheFirstSimpleCombination(
    const CardList& listOfRefsOfOneSuitYouLookInto, TestableSetLists& testableSetLists) const {
  const CardList& suit = listOfRefsOfOneSuitYouLookInto;
  int j = firstEmptyEntry(testableSetLists);
  int start = 0;
  for (int i = 1; i <= suit.size(); ++i) {
    const bool continues = i < suit.size() && listOfAllShuffledCards[suit[i]].rank ==
                                                  listOfAllShuffledCards[suit[i - 1]].rank + 1;
    if (continues) continue;
    if (i - start >= 3) {
      CardList& entry = testableSetLists[j++];
      for (int s = start; s < i; ++s) entry.push_back(suit[s]);
    }
    start = i;
  }
}

// Only the maximal sequences are split, never the pieces added here.
void HandEvaluation::FindOtherCombinationsFromTheFirstSimpleCombination(
    TestableSetLists& testableSetLists) {
  const int m = firstEmptyEntry(testableSetLists);
  for (int j = 0; j < m; ++j) {
    const int c = testableSetLists[j].size();
    if (c > 3) AddOtherCombinations(testableSetLists, firstEmptyEntry(testableSetLists), j, c);
  }
}

// By length from 3 to c-1, and for one length by lowest rank.
void HandEvaluation::AddOtherCombinations(TestableSetLists& testableSetLists, int k, int j, int c) {
  for (int length = 3; length < c; ++length) {
    for (int s = 0; s + length <= c; ++s) {
      CardList& entry = testableSetLists[k++];
      for (int i = s; i < s + length; ++i) entry.push_back(testableSetLists[j][i]);
    }
  }
}

void HandEvaluation::SortCardsAccordingToRank(CardList& listYouWannaSort) const {
  for (int i = 1; i < listYouWannaSort.size(); ++i) {
    const int card = listYouWannaSort[i];
    const CardsDetails& record = listOfAllShuffledCards[card];
    int j = i;
    while (j > 0 && SortByRank(listOfAllShuffledCards[listYouWannaSort[j - 1]], record) > 0) {
      listYouWannaSort[j] = listYouWannaSort[j - 1];
      --j;
    }
    listYouWannaSort[j] = card;
  }
}

int HandEvaluation::SortByRank(const CardsDetails& c1, const CardsDetails& c2) {
  return (c1.rank > c2.rank) - (c1.rank < c2.rank);
}

void HandEvaluation::ClearArrayOfList(std::span<CardList> arrayOfList) {
  for (CardList& list : arrayOfList) list.clear();
}

}  // namespace game

// Same-suit sequence candidates: the maximal stretches of consecutive ranks in each suit, then the
// shorter stretches inside each long one. The ace is low only: ace-2-3 is a sequence,
// queen-king-ace is not.

#include <array>
#include <bit>
#include <cstdint>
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
  CardList* const bySuit[4] = {&listOfRefsOfClubsInHand, &listOfRefsOfDiamondsInHand,
                               &listOfRefsOfSpadesInHand, &listOfRefsOfHeartsInHand};
  for (CardList* suit : bySuit) suit->clear();
  // A suit holds each rank once, so every card has its place by rank and the sorted lists fall
  // out of the rank bits. Values that break this (never the game's own) take the plain sort.
  std::array<std::array<int, 16>, 4> byRank;
  std::array<std::uint32_t, 4> ranks{};
  bool plainSort = false;
  for (int c : listInWhichYouLookForSets) {
    const CardValue& record = cardValues[c];
    const auto color = static_cast<unsigned>(record.color);
    if (color > 3) continue;
    const auto rank = static_cast<unsigned>(record.rank);
    if (rank > 15) {
      plainSort = true;
      continue;
    }
    plainSort = plainSort || (ranks[color] >> rank & 1u);
    ranks[color] |= 1u << rank;
    byRank[color][rank] = c;
  }
  if (plainSort) {
    for (CardList* suit : bySuit) suit->clear();
    for (int c : listInWhichYouLookForSets) {
      const auto color = static_cast<unsigned>(cardValues[c].color);
      if (color <= 3) bySuit[color]->push_back(c);
    }
    for (CardList* suit : bySuit) SortCardsAccordingToRank(*suit);
    return;
  }
  for (unsigned color = 0; color < 4; ++color) {
    for (std::uint32_t m = ranks[color]; m; m &= m - 1) {
      bySuit[color]->push_back(byRank[color][std::countr_zero(m)]);
    }
  }
}

// Appends every unbroken stretch of at least three ranks after the candidates already there.
// Shorter stretches leave nothing behind.
void HandEvaluation::UpdateTestableSetListForOneSuitWithTheFirstSimpleCombination(
    const CardList& listOfRefsOfOneSuitYouLookInto, TestableSetLists& testableSetLists) const {
  const CardList& suit = listOfRefsOfOneSuitYouLookInto;
  // Most suits of a hand hold no three consecutive ranks at all.
  std::uint32_t ranks = 0;
  for (int c : suit) ranks |= 1u << (cardValues[c].rank & 31);
  if (!(ranks & ranks >> 1 & ranks >> 2)) return;
  int j = firstEmptyEntry(testableSetLists);
  int start = 0;
  for (int i = 1; i <= suit.size(); ++i) {
    const bool continues =
        i < suit.size() && cardValues[suit[i]].rank == cardValues[suit[i - 1]].rank + 1;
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
    const CardValue& record = cardValues[card];
    int j = i;
    while (j > 0 && SortByRank(cardValues[listYouWannaSort[j - 1]], record) > 0) {
      listYouWannaSort[j] = listYouWannaSort[j - 1];
      --j;
    }
    listYouWannaSort[j] = card;
  }
}

int HandEvaluation::SortByRank(const CardValue& c1, const CardValue& c2) {
  return (c1.rank > c2.rank) - (c1.rank < c2.rank);
}

void HandEvaluation::ClearArrayOfList(std::span<CardList> arrayOfList) {
  for (CardList& list : arrayOfList) list.clear();
}

}  // namespace game

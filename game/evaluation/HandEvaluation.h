#pragma once
// The hand evaluation: for each player the same-suit sequences (Set in names) and same-rank groups
// (Run in names) that could be melds, the choice of the disjoint melds that meld the most points,
// and what the rest of the game asks of a hand: deadwood, its highest card, the knock test.
//
// The game manager inherits these fields and operations, so they stay the manager's own. The
// evaluation reads nothing but the cards' values and the two hands, which it holds too: the table
// fills them, and a tool or a test can fill them without a scene.
//
// It is a value: a copy can be evaluated for a "what if" (the opponent's pile choice tries a card
// on a copy) and thrown away, or its opponent's lists kept.

#include <span>

#include "game/evaluation/CandidateArrays.h"
#include "game/evaluation/CardList.h"
#include "game/evaluation/CardValue.h"
#include "game/evaluation/ValidatedCombi.h"
#include "game/table/CardNumbering.h"

namespace game {

class HandEvaluation {
 public:
  // Index = card reference; the manager fills them from its card records.
  CardValues cardValues = CardNumbering::valuesInFaceOrder();
  CardList listOfCardsInTheMainPlayerHandRef;
  CardList listOfCardsInTheMainOpponentHandRef;

  // Same-suit sequence candidates.
  CardList listOfRefsOfSpadesInHandMP;
  CardList listOfRefsOfClubsInHandMP;
  CardList listOfRefsOfHeartsInHandMP;
  CardList listOfRefsOfDiamondsInHandMP;
  CardList listOfRefsOfSpadesInHandMO;
  CardList listOfRefsOfClubsInHandMO;
  CardList listOfRefsOfHeartsInHandMO;
  CardList listOfRefsOfDiamondsInHandMO;
  TestableSetLists testableSetsListMP;
  TestableSetLists testableSetsListMO;

  // Same-rank group candidates.
  RepeatedRankLists repeatedRanksListMP;
  RepeatedRankLists repeatedRanksListMO;
  TestableRunLists testableRunsListMP;
  TestableRunLists testableRunsListMO;

  // Meld selection.
  AllTestableCombi allTestableCombiMP;
  AllTestableCombi allTestableCombiMO;
  ValidatedCombi validatedCombiMP;
  ValidatedCombi validatedCombiMO;
  CardList selectedCombiForMP;
  CardList selectedCombiForMO;
  FinalSelectedCombiList finalSelectedCombiListMP;
  FinalSelectedCombiList finalSelectedCombiListMO;

  // Same-suit sequence candidates.
  void UpdateTestableSetLists(const CardList& listInWhichYouLookForSets,
                              CardList& listOfRefsOfSpadesInHand, CardList& listOfRefsOfClubsInHand,
                              CardList& listOfRefsOfHeartsInHand,
                              CardList& listOfRefsOfDiamondsInHand,
                              TestableSetLists& testableSetLists) const;
  void UpdateTestableSetListForMP();
  void UpdateTestableSetListForMO();
  void UpdateListsForEachColor(const CardList& listInWhichYouLookForSets,
                               CardList& listOfRefsOfSpadesInHand,
                               CardList& listOfRefsOfClubsInHand,
                               CardList& listOfRefsOfHeartsInHand,
                               CardList& listOfRefsOfDiamondsInHand) const;
  void UpdateTestableSetListForOneSuitWithTheFirstSimpleCombination(
      const CardList& listOfRefsOfOneSuitYouLookInto, TestableSetLists& testableSetLists) const;
  static void FindOtherCombinationsFromTheFirstSimpleCombination(
      TestableSetLists& testableSetLists);
  static void AddOtherCombinations(TestableSetLists& testableSetLists, int k, int j, int c);
  // Stable: cards of equal rank keep their order.
  void SortCardsAccordingToRank(CardList& listYouWannaSort) const;
  static int SortByRank(const CardValue& c1, const CardValue& c2);
  static void ClearArrayOfList(std::span<CardList> arrayOfList);

  // Same-rank group candidates.
  void UpdateTestableRunsList(const CardList& listOfCardsOfAPlayer,
                              RepeatedRankLists& repeatedRanksList,
                              TestableRunLists& testableRunsList) const;
  void UpdateTestableRunsListForMP();
  void UpdateTestableRunsListForMO();
  void UpdateRepeatedRanksList(const CardList& listInWhichYouLookForRuns,
                               RepeatedRankLists& repeatedRanksList) const;
  static void FindTestableRunsFromRepeatedRankListToUpdateTestableRunsList(
      TestableRunLists& listofTestableRunsYouFill,
      const RepeatedRankLists& listOfRepeatedRankYouLookInto);

  // Meld selection.
  void UpdateSelectedCombiGeneral();
  void GetSelectedCombiForMP();
  void GetSelectedCombiForMO();
  static void PutAllTestableSetsAndRunInAllTestableCombiList(
      AllTestableCombi& allTestableCombi, const TestableSetLists& testableSetLists,
      const TestableRunLists& testableRunLists);
  void UpdateValidatedCombi(const AllTestableCombi& allTestableCombi,
                            ValidatedCombi& validatedCombi) const;
  void GetDeadwoodPointForValidatedCombi(ValidatedCombi& validatedCombi,
                                         const AllTestableCombi& allTestableCombi) const;
  static void GetListOfSelectedCombiFromValidatedCombi(
      const ValidatedCombi& validatedCombi, const AllTestableCombi& allTestableCombi,
      CardList& selectedCombiList, FinalSelectedCombiList& finalSelectedCombiList);
  static bool CheckForOverlappBetwenTwoLists(const CardList& listA, const CardList& listB);
  // Index of the winning record in the full listing of combinations; 0 when there is none.
  static int GetHighestDeadwoodPointValidatedCombi(const ValidatedCombi& validatedCombi);

  // Questions about a hand.
  int GetTotalPointsValueForAListOfCardRef(const CardList& listOfCardRef) const;
  static CardList GetCardRefThatAreNotInSelectedCombiList(const CardList& selectedCombiList,
                                                          const CardList& handYouLookInto);
  int GetRefOfTheHighestCardInCardListNotSelectedInCombi(const CardList& selectedCombiList,
                                                         const CardList& handYouLookInto) const;
  bool CheckIfAPlayerCanKnock(const CardList& selectedCombiList,
                              const CardList& handYouLookInto) const;
  int GetDeadwoodPointsForMP() const;
  int GetDeadwoodPointsForMO() const;

  // The opponent's trials. A copy of this evaluation with `cardRef` added to the opponent's hand
  // and the opponent's candidates and melds chosen for that hand; this one is left as it is.
  HandEvaluation withCardAddedToMO(int cardRef) const;
  // On such a trial: the deadwood the opponent keeps after discarding its highest unmatched card,
  // 0 when every card is melded.
  int trialScoreForMO() const;
  // Takes the opponent's work lists and melds of `trial`, leaving both hands and the main
  // player's lists as they are: what trying the card in place, then removing it, leaves.
  void keepMOListsOf(const HandEvaluation& trial);

  friend bool operator==(const HandEvaluation&, const HandEvaluation&) = default;

 private:
  int deadwoodPoints(const CardList& selectedCombi, const CardList& hand,
                     const FinalSelectedCombiList& otherPlayersMelds) const;
};

}  // namespace game

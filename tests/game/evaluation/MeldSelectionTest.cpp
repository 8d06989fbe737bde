// Meld selection: the first combination of disjoint candidates with the most melded points, and
// the deadwood, highest deadwood card and knock test that follow from it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/evaluation/EvaluationTestSupport.h"

namespace game::test {
namespace {

// Checks how a hand's candidates become chosen melds, and what is then computed from that choice.
// Tests load a hand into the evaluation held by the fixture; the update lists sequences and
// same-rank groups, records the disjoint combinations of them and picks the one melding the most
// points. Selected cards, separate melds, deadwood and the knock answer are read from that state,
// so a hand must be evaluated before highestDeadwood or canKnock is called. The overlap test at
// the end needs no such state.
class MeldSelectionTest : public EvaluationTest {
 protected:
  // Evaluates the hand again before reading, so a call replaces the selection the test had made.
  // An unused entry of the final list gives an empty string: two melds come back as three strings,
  // the last one "".
  std::vector<std::string> meldsOf(const char* hand) {
    evaluateMainPlayer(hand);
    std::vector<std::string> melds;
    for (const CardList& meld : evaluation.finalSelectedCombiListMP) melds.push_back(codes(meld));
    return melds;
  }
  // Gives a card reference, or a negative number when no card is left over, so the sign must be
  // tested before the card is looked up.
  int highestDeadwood() const {
    return evaluation.GetRefOfTheHighestCardInCardListNotSelectedInCombi(
        evaluation.selectedCombiForMP, evaluation.listOfCardsInTheMainPlayerHandRef);
  }
  // Uses the selection and hand of the last evaluation. The limit applies to the deadwood less its
  // highest card, as that card would be discarded.
  bool canKnock() const {
    return evaluation.CheckIfAPlayerCanKnock(evaluation.selectedCombiForMP,
                                             evaluation.listOfCardsInTheMainPlayerHandRef);
  }
};

// Worth 67 points in all: the best melds take 46 and leave KC, 2H and 9D, which are 10 + 2 + 9 =
// 21.
constexpr const char* kWorkedExample = "7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S";

TEST_F(MeldSelectionTest, WorkedExampleCandidatesRecordsAndWinner) {
  evaluateMainPlayer(kWorkedExample);
  struct Candidate {
    int index;
    const char* cards;
    int points;
  };
  // Sequences are numbered from 0 and same-rank groups from 45, however few sequences there are.
  // Here six sequences leave entries 6 to 44 empty.
  const Candidate candidates[] = {
      {0, "3S 4S 5S 6S 7S", 25}, {1, "3S 4S 5S", 12},    {2, "4S 5S 6S", 15},
      {3, "5S 6S 7S", 18},       {4, "3S 4S 5S 6S", 18}, {5, "4S 5S 6S 7S", 22},
      {45, "7D 7H 7C 7S", 28},   {46, "7H 7C 7S", 21},   {47, "7D 7C 7S", 21},
      {48, "7D 7H 7S", 21},      {49, "7D 7H 7C", 21},
  };
  for (const Candidate& c : candidates) {
    EXPECT_EQ(codes(evaluation.allTestableCombiMP[c.index]), c.cards);
    EXPECT_EQ(
        evaluation.GetTotalPointsValueForAListOfCardRef(evaluation.allTestableCombiMP[c.index]),
        c.points);
  }
  EXPECT_EQ(entries(evaluation.allTestableCombiMP).size(), std::size(candidates));

  const ValidatedCombi& records = evaluation.validatedCombiMP;
  // Each ordered choice of disjoint candidates has its own record, so a pair counts twice. By
  // first candidate, 0 to 5 give 2 + 6 + 6 + 2 + 6 + 2 = 24 records, 45 to 48 give 4 each and 49
  // gives 7: 24 + 16 + 7 = 47.
  EXPECT_EQ(records.size(), 47);
  // Positions in the full listing: (0, 49), (0), (1, 45), (1, 46) ... (1), (2, 45) ..., last (49).
  struct Position {
    CombiRecord record;
    int index;
  };
  // A candidate's pairs come before the candidate alone, and -1 marks an unused place. Candidate 0
  // shares 7S with every group but 49, so it fills only positions 0 and 1, and candidate 1 starts
  // at 2.
  const Position positions[] = {
      {{0, 49, -1, 0}, 0}, {{0, -1, -1, 0}, 1}, {{1, 45, -1, 0}, 2}, {{1, 46, -1, 0}, 3},
      {{1, 49, -1, 0}, 6}, {{1, -1, -1, 0}, 7}, {{2, 45, -1, 0}, 8}, {{49, -1, -1, 0}, 46},
  };
  for (const Position& p : positions) EXPECT_EQ(records.indexOf(p.record), p.index);

  // 46 points by (0, 49), (4, 45), (45, 4) and (49, 0): the first wins.
  EXPECT_EQ(HandEvaluation::GetHighestDeadwoodPointValidatedCombi(records), 0);
  EXPECT_EQ(records.leader(), (CombiRecord{0, 49, -1, 46}));
  EXPECT_EQ(codes(evaluation.selectedCombiForMP), "3S 4S 5S 6S 7S 7D 7H 7C");
  EXPECT_EQ(meldsOf(kWorkedExample), (std::vector<std::string>{"3S 4S 5S 6S 7S", "7D 7H 7C", ""}));
}

struct HandCase {
  const char* hand;
  int melded;  // cards in the selected list
  int deadwood;
  const char* highest;  // "" when every card is melded
  bool canKnock;
};

// The highest card is chosen by points, not by rank: in the last hand JD and KS both count 10, and
// JD wins because it comes first.
TEST_F(MeldSelectionTest, DeadwoodHighestCardAndKnock) {
  const HandCase cases[] = {
      {kWorkedExample, 8, 21, "KC", false},                      // 21 - 10 = 11
      {"7D 3S KC 7H 5S AH 6S 7C 9D 4S 7S", 8, 20, "KC", true},   // 20 - 10 = 10
      {"2S 3S 4S 5C 6C 7C KH AH 2D 3H 4D", 6, 20, "KH", true},   // exactly 10 left
      {"2S 3S 4S 5C 6C 7C KH AH 2D 3H 5D", 6, 21, "KH", false},  // exactly 11 left
      {"AS 2S 3S 4C 5C 6C 7D 8D 9D TD KH", 10, 10, "KH", true},  // gin
      {"AS 2S 3S 4C 5C 6C 7D 8D 9D TD JD", 11, 0, "", true},     // big gin
      {"KC 2S 3S 4S QD 5H", 3, 25, "KC", false},                 // equal values: first in hand
      {"QD 2S 3S 4S KC 5H", 3, 25, "QD", false},
      {"AC 3D 5S 7H 9C JD KS 2H 4C 6D", 0, 57, "JD", false},  // no candidate at all
  };
  for (const HandCase& c : cases) {
    SCOPED_TRACE(c.hand);
    evaluateMainPlayer(c.hand);
    EXPECT_EQ(evaluation.selectedCombiForMP.size(), c.melded);
    EXPECT_EQ(evaluation.GetDeadwoodPointsForMP(), c.deadwood);
    const int h = highestDeadwood();
    EXPECT_EQ(h < 0 ? std::string() : codes(CardList{h}), c.highest);
    EXPECT_EQ(canKnock(), c.canKnock);
  }
}

// The worked example goes first so that records or melds surviving from an earlier hand would
// show. An empty record list also yields index 0, the same as a winning first record, so that
// index alone does not prove that a combination exists.
TEST_F(MeldSelectionTest, AHandWithoutCandidateHasNoRecordAndNoMelds) {
  evaluateMainPlayer(kWorkedExample);
  evaluateMainPlayer("AC 3D 5S 7H 9C JD KS 2H 4C 6D");
  EXPECT_TRUE(evaluation.validatedCombiMP.empty());
  EXPECT_EQ(evaluation.validatedCombiMP.size(), 0);
  EXPECT_EQ(HandEvaluation::GetHighestDeadwoodPointValidatedCombi(evaluation.validatedCombiMP), 0);
  EXPECT_TRUE(evaluation.selectedCombiForMP.empty());
  EXPECT_EQ(meldsOf("AC 3D 5S 7H 9C JD KS 2H 4C 6D"), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(codes(HandEvaluation::GetCardRefThatAreNotInSelectedCombiList(
                evaluation.selectedCombiForMP, evaluation.listOfCardsInTheMainPlayerHandRef)),
            "AC 3D 5S 7H 9C JD KS 2H 4C 6D");
}

struct MeldsCase {
  const char* hand;
  std::vector<std::string> melds;
};

TEST_F(MeldSelectionTest, ChosenMeldsAndTheirOrder) {
  // Melds follow candidate order, not hand order. In the first hand 3S 4S 5S 6S is candidate 0, 7H
  // to TH is 1 and the shorter 3S 4S 5S is 2, so the hearts come first. In the last hand the four
  // fives meld 20, while 5H 6H 7H with the other fives melds 18 + 15 = 33.
  const MeldsCase cases[] = {
      // 64 points, no deadwood; every meld of one suit or one rank.
      {"3S 4S 5S 6S 7H 8H 9H TH 6C 6D", {"7H 8H 9H TH", "3S 4S 5S", "6S 6C 6D"}},
      // 78 points both by two sequences and by two short sequences with the tens: the pair's
      // first member, candidate 0, comes before anything the triple starts with.
      {"TD 8C 8D 9D 8H TC 7D TH JD 9C 7C", {"7C 8C 9C TC", "7D 8D 9D TD JD", ""}},
      // 27 points both by (1, 48), ace to five of diamonds and three fours, and by the triple
      // (0, 2, 47), which comes first.
      {"4S AS 4C 2D 4D 3D 5D 3C AD 4H 2C", {"2C 3C 4C", "AD 2D 3D", "4S 4D 4H"}},
      {"AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH", {"AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH", "", ""}},
      {"JC JD JS JH 5C 5D 5S 5H 2C 2D 2S", {"2C 2D 2S", "5C 5D 5S 5H", "JC JD JS JH"}},
      // A group of four gives up a card to a sequence when that melds more.
      {"5C 5D 5S 5H 6H 7H", {"5H 6H 7H", "5C 5D 5S", ""}},
  };
  for (const MeldsCase& c : cases) {
    SCOPED_TRACE(c.hand);
    EXPECT_EQ(meldsOf(c.hand), c.melds);
  }
}

// The 45 candidates alone, 126 disjoint pairs in two orders and 28 disjoint triples in six orders
// make 45 + 252 + 168 = 465 records. Candidate 0 overlaps all the others, so its only record comes
// first, with all 65 points.
TEST_F(MeldSelectionTest, ElevenHeartsGiveFortyFiveCandidatesAndTheirRecords) {
  evaluateMainPlayer("AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH");
  EXPECT_EQ(entries(evaluation.allTestableCombiMP).size(), 45u);
  EXPECT_EQ(evaluation.validatedCombiMP.size(), 465);
  EXPECT_EQ(evaluation.validatedCombiMP.leader(), (CombiRecord{0, -1, -1, 65}));
  EXPECT_EQ(HandEvaluation::GetHighestDeadwoodPointValidatedCombi(evaluation.validatedCombiMP), 0);
}

TEST_F(MeldSelectionTest, GeneralUpdateEvaluatesBothPlayersApart) {
  evaluation.listOfCardsInTheMainPlayerHandRef = cards(kWorkedExample);
  evaluation.listOfCardsInTheMainOpponentHandRef = cards("2D 8S QH QD QC 4D 5D 6D JH 3C");
  evaluation.UpdateSelectedCombiGeneral();
  EXPECT_EQ(codes(evaluation.selectedCombiForMP), "3S 4S 5S 6S 7S 7D 7H 7C");
  EXPECT_EQ(codes(evaluation.selectedCombiForMO), "4D 5D 6D QH QD QC");
  EXPECT_EQ(evaluation.GetDeadwoodPointsForMO(), 2 + 8 + 10 + 3);

  // A trial hand of the opponent leaves the main player's selection alone.
  evaluation.listOfCardsInTheMainOpponentHandRef.push_back(faceOf("3D"));
  // Both candidate lists must be rebuilt from the changed hand before the selection, which picks
  // from them. 3D also brings in 2D, which was deadwood until now.
  evaluation.UpdateTestableSetListForMO();
  evaluation.UpdateTestableRunsListForMO();
  evaluation.GetSelectedCombiForMO();
  EXPECT_EQ(codes(evaluation.selectedCombiForMO), "2D 3D 4D 5D 6D QH QD QC");
  EXPECT_EQ(codes(evaluation.selectedCombiForMP), "3S 4S 5S 6S 7S 7D 7H 7C");
  EXPECT_EQ(evaluation.GetDeadwoodPointsForMP(), 21);
}

// A player's deadwood also depends on the other player's final melds: a card added there stops
// counting, though it stays in its owner's hand list. With 8S laid off the opponent drops from 37
// to 29, and with KD the main player drops from 48 to 38, without a new evaluation.
TEST_F(MeldSelectionTest, LaidOffCardsLeaveTheLosersDeadwood) {
  evaluation.listOfCardsInTheMainPlayerHandRef = cards("5S 6S 7S 2C 9H KD 4H 3D JC QH");
  evaluation.listOfCardsInTheMainOpponentHandRef = cards("8S KC KH KS AD 2D 9C TC 3H 4C");
  evaluation.UpdateSelectedCombiGeneral();
  EXPECT_EQ(evaluation.GetDeadwoodPointsForMO(), 8 + 1 + 2 + 9 + 10 + 3 + 4);
  EXPECT_EQ(evaluation.GetDeadwoodPointsForMP(), 2 + 9 + 10 + 4 + 3 + 10 + 10);

  evaluation.finalSelectedCombiListMP[0].push_back(faceOf("8S"));
  EXPECT_EQ(evaluation.GetDeadwoodPointsForMO(), 1 + 2 + 9 + 10 + 3 + 4);
  evaluation.finalSelectedCombiListMO[0].push_back(faceOf("KD"));
  EXPECT_EQ(evaluation.GetDeadwoodPointsForMP(), 2 + 9 + 4 + 3 + 10 + 10);
}

// One shared card is enough for an overlap, and an empty list overlaps nothing on either side.
TEST(MeldSelectionOverlapTest, ListsOverlapWhenTheyShareACard) {
  struct Case {
    const char* a;
    const char* b;
    bool overlap;
  };
  const Case cases[] = {{"3S 4S 5S", "5S 5H 5D", true},
                        {"3S 4S 5S", "6S 6H 6D", false},
                        {"3S 4S 5S", "", false},
                        {"", "3S", false},
                        {"7D 7H 7C", "7C", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(HandEvaluation::CheckForOverlappBetwenTwoLists(cards(c.a), cards(c.b)), c.overlap)
        << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace game::test

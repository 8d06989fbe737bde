// Same-suit sequence candidates: maximal stretches suit by suit (spades, clubs, hearts, diamonds),
// then the shorter stretches of each long one, by length and by lowest rank.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/evaluation/EvaluationTestSupport.h"

namespace game::test {
namespace {

class TestableSetsTest : public EvaluationTest {
 protected:
  std::vector<std::string> candidatesOf(const char* hand) {
    evaluation.listOfCardsInTheMainPlayerHandRef = cards(hand);
    evaluation.UpdateTestableSetListForMP();
    return entries(evaluation.testableSetsListMP);
  }
};

struct SetsCase {
  const char* hand;
  std::vector<std::string> candidates;
};

TEST_F(TestableSetsTest, CandidatesComeInTheirOrder) {
  const SetsCase cases[] = {
      {"7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S",
       {"3S 4S 5S 6S 7S", "3S 4S 5S", "4S 5S 6S", "5S 6S 7S", "3S 4S 5S 6S", "4S 5S 6S 7S"}},
      {"3S 4S 5S 6S 7H 8H 9H TH 3C 3D",
       {"3S 4S 5S 6S", "7H 8H 9H TH", "3S 4S 5S", "4S 5S 6S", "7H 8H 9H", "8H 9H TH"}},
      {"3H AH 2H", {"AH 2H 3H"}},
      {"QC KC AC", {}},  // the ace is low only
      {"7C 3C 9C 2C 8C 4C", {"2C 3C 4C", "7C 8C 9C"}},
      {"2C 3C 4C 5C 7C 8C", {"2C 3C 4C 5C", "2C 3C 4C", "3C 4C 5C"}},
      {"9D JD TD", {"9D TD JD"}},
      {"2D 3D 4D 5H 6H 7H 8C 9C TC", {"8C 9C TC", "5H 6H 7H", "2D 3D 4D"}},
      {"JD QD KD JS QS KS", {"JS QS KS", "JD QD KD"}},
      {"AC 3C 5D 7D 9S JS KH 2H 2S 4S 6H", {}},
  };
  for (const SetsCase& c : cases) {
    SCOPED_TRACE(c.hand);
    EXPECT_EQ(candidatesOf(c.hand), c.candidates);
    // No holes: the candidates fill the first entries.
    for (int i = static_cast<int>(c.candidates.size()); i < kNumberOfTestableSets; ++i) {
      EXPECT_TRUE(evaluation.testableSetsListMP[i].empty()) << "entry " << i;
    }
  }
}

TEST_F(TestableSetsTest, SuitListsAreSortedByRank) {
  candidatesOf("7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S");
  EXPECT_EQ(codes(evaluation.listOfRefsOfClubsInHandMP), "7C KC");
  EXPECT_EQ(codes(evaluation.listOfRefsOfDiamondsInHandMP), "7D 9D");
  EXPECT_EQ(codes(evaluation.listOfRefsOfSpadesInHandMP), "3S 4S 5S 6S 7S");
  EXPECT_EQ(codes(evaluation.listOfRefsOfHeartsInHandMP), "2H 7H");
}

TEST_F(TestableSetsTest, ElevenHeartsFromAceToJackFillAllFortyFiveEntries) {
  const std::vector<std::string> candidates = candidatesOf("AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH");
  ASSERT_EQ(candidates.size(), 45u);
  EXPECT_EQ(candidates[0], "AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH");
  // Then by length from 3 to 10 and by lowest rank: 9 of three cards, 8 of four, ..., 2 of ten.
  const std::string ranks = "A23456789TJ";
  int entry = 1;
  for (int length = 3; length <= 10; ++length) {
    for (int start = 0; start + length <= 11; ++start, ++entry) {
      std::string expected;
      for (int r = start; r < start + length; ++r) {
        if (!expected.empty()) expected += ' ';
        expected += ranks[r];
        expected += 'H';
      }
      EXPECT_EQ(candidates[entry], expected) << "entry " << entry;
    }
  }
  EXPECT_EQ(entry, 45);
}

TEST_F(TestableSetsTest, ARebuildLeavesNothingOfTheLastHand) {
  candidatesOf("AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH");
  EXPECT_EQ(candidatesOf("5C 6C 7C 9D"), (std::vector<std::string>{"5C 6C 7C"}));
  EXPECT_EQ(codes(evaluation.listOfRefsOfHeartsInHandMP), "");
  EXPECT_TRUE(candidatesOf("KS").empty());
}

TEST_F(TestableSetsTest, SortByRankOrdersListsAndKeepsEqualRanksInPlace) {
  const CardValue& sevenClubs = evaluation.cardValues[faceOf("7C")];
  const CardValue& sevenHearts = evaluation.cardValues[faceOf("7H")];
  const CardValue& kingSpades = evaluation.cardValues[faceOf("KS")];
  EXPECT_LT(HandEvaluation::SortByRank(sevenClubs, kingSpades), 0);
  EXPECT_GT(HandEvaluation::SortByRank(kingSpades, sevenHearts), 0);
  EXPECT_EQ(HandEvaluation::SortByRank(sevenHearts, sevenClubs), 0);

  CardList hand = cards("7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S");
  evaluation.SortCardsAccordingToRank(hand);
  EXPECT_EQ(codes(hand), "2H 3S 4S 5S 6S 7D 7H 7C 7S 9D KC");
}

TEST_F(TestableSetsTest, RanksAndSuitsAreReadFromTheCardValues) {
  // Card references no longer equal face numbers: reference i shows face 51 - i.
  for (int i = 0; i < kNumberOfCards; ++i) evaluation.cardValues[i] = CardNumbering::value(51 - i);
  CardList hand;
  for (const char* code : {"5S", "3S", "4S", "KD"}) hand.push_back(51 - faceOf(code));
  evaluation.listOfCardsInTheMainPlayerHandRef = hand;
  evaluation.UpdateTestableSetListForMP();
  EXPECT_EQ(codes(evaluation.testableSetsListMP[0]), "3S 4S 5S");
  EXPECT_TRUE(evaluation.testableSetsListMP[1].empty());
}

TEST_F(TestableSetsTest, ValuesSharingARankInOneSuitAreStillSortedAndKept) {
  // Two cards both claiming to be the five of spades: the game never makes them, but the suit
  // lists must keep every card and stay sorted.
  evaluation.cardValues[faceOf("9H")] = CardNumbering::value(faceOf("5S"));
  evaluation.listOfCardsInTheMainPlayerHandRef = cards("6S 9H 4S 5S 2S");
  evaluation.UpdateTestableSetListForMP();
  const CardList& spades = evaluation.listOfRefsOfSpadesInHandMP;
  ASSERT_EQ(spades.size(), 5);
  EXPECT_EQ(codes(spades), "2S 4S 5S 5S 6S");
  EXPECT_EQ(spades[2], faceOf("9H"));  // equal ranks keep their hand order
  EXPECT_EQ(spades[3], faceOf("5S"));
}

TEST_F(TestableSetsTest, AddOtherCombinationsWritesTheShorterStretchesFromEntryK) {
  TestableSetLists sets;
  sets[0] = cards("4C 5C 6C 7C 8C");
  HandEvaluation::AddOtherCombinations(sets, 3, 0, 5);
  EXPECT_TRUE(sets[1].empty());
  EXPECT_TRUE(sets[2].empty());
  EXPECT_EQ(entries(sets), (std::vector<std::string>{"4C 5C 6C 7C 8C", "4C 5C 6C", "5C 6C 7C",
                                                     "6C 7C 8C", "4C 5C 6C 7C", "5C 6C 7C 8C"}));
}

}  // namespace
}  // namespace game::test

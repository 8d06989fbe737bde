// Same-rank group candidates: ranks from ace to king; three cards give one candidate in hand order,
// four give the whole group and then each group of three without the first, second, third, fourth.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/evaluation/EvaluationTestSupport.h"

namespace game::test {
namespace {

// Checks the same-rank candidates built from a hand, which the evaluation calls runs. candidatesOf
// loads the hand, rebuilds the candidates and returns the filled entries in order, and the tests
// compare these with tables or read the rank lists left by the same rebuild. The evaluation is
// reused between hands, so leftovers of an earlier hand would show.
struct RunsCase {
  const char* hand;
  std::vector<std::string> candidates;
};

class TestableRunsTest : public EvaluationTest {
 protected:
  std::vector<std::string> candidatesOf(const char* hand) {
    evaluation.listOfCardsInTheMainPlayerHandRef = cards(hand);
    evaluation.UpdateTestableRunsListForMP();
    return entries(evaluation.testableRunsListMP);
  }
};

TEST_F(TestableRunsTest, CandidatesComeInTheirOrder) {
  const RunsCase cases[] = {
      {"7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S",
       {"7D 7H 7C 7S", "7H 7C 7S", "7D 7C 7S", "7D 7H 7S", "7D 7H 7C"}},
      {"KC AS KH AD KS AC", {"AS AD AC", "KC KH KS"}},  // by rank, not by hand order
      {"7C 7D 7H", {"7C 7D 7H"}},
      {"7H 7C 7D", {"7H 7C 7D"}},
      {"9S 9H 2C 2D", {}},
      {"JC JD JS JH 5C 5D 5S 5H 2C 2D 2S",
       {"2C 2D 2S", "5C 5D 5S 5H", "5D 5S 5H", "5C 5S 5H", "5C 5D 5H", "5C 5D 5S", "JC JD JS JH",
        "JD JS JH", "JC JS JH", "JC JD JH", "JC JD JS"}},
  };
  for (const RunsCase& c : cases) {
    SCOPED_TRACE(c.hand);
    EXPECT_EQ(candidatesOf(c.hand), c.candidates);
    // The filled entries are returned without their positions, so checking that the rest are empty
    // is what proves there are no holes.
    for (int i = static_cast<int>(c.candidates.size()); i < kNumberOfTestableRuns; ++i) {
      EXPECT_TRUE(evaluation.testableRunsListMP[i].empty()) << "entry " << i;
    }
  }
}

// Rank lists are indexed from zero: ace 0, seven 6, king 12. The lone ace afterwards shows that
// the sevens are cleared.
TEST_F(TestableRunsTest, RankListsHoldTheCardsOfEachRankInHandOrder) {
  candidatesOf("7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S");
  EXPECT_EQ(codes(evaluation.repeatedRanksListMP[6]), "7D 7H 7C 7S");
  EXPECT_EQ(codes(evaluation.repeatedRanksListMP[12]), "KC");
  EXPECT_EQ(codes(evaluation.repeatedRanksListMP[0]), "");
  candidatesOf("AS");
  EXPECT_EQ(codes(evaluation.repeatedRanksListMP[6]), "");
  EXPECT_EQ(codes(evaluation.repeatedRanksListMP[0]), "AS");
}

// Eleven cards are the most either builder accepts; a twelfth makes both throw instead of being
// dropped.
TEST_F(TestableRunsTest, MoreThanElevenCardsAreRefused) {
  evaluation.listOfCardsInTheMainPlayerHandRef = cards("AC AD AS AH 2C 2D 2S 2H 3C 3D 3S 3H");
  EXPECT_THROW(evaluation.UpdateTestableRunsListForMP(), std::length_error);
  EXPECT_THROW(evaluation.UpdateTestableSetListForMP(), std::length_error);
}

}  // namespace
}  // namespace game::test

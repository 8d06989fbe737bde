// The chosen melds against an independent search: every subset of the hand that is a meld, and
// every way of taking disjoint ones. The selection must be made of valid, disjoint melds of the
// hand, and leave the least deadwood possible.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "game/evaluation/HandEvaluation.h"
#include "tests/game/evaluation/EvaluationTestSupport.h"
#include "tests/game/evaluation/RandomHands.h"

namespace game::test {
namespace {

struct Meld {
  std::uint32_t members;  // bit i: card i of the hand
  int points;
};

// Three or four cards of one rank, or three or more of one suit whose ranks form an unbroken run.
bool isMeld(const CardValues& records, const std::vector<int>& cardRefs) {
  const int n = static_cast<int>(cardRefs.size());
  if (n < 3) return false;
  bool sameRank = true;
  bool sameSuit = true;
  std::uint32_t ranks = 0;
  for (int c : cardRefs) {
    sameRank = sameRank && records[c].rank == records[cardRefs[0]].rank;
    sameSuit = sameSuit && records[c].color == records[cardRefs[0]].color;
    ranks |= 1u << records[c].rank;
  }
  if (sameRank) return n <= 4;
  return sameSuit && std::popcount(ranks) == n &&
         (ranks >> std::countr_zero(ranks)) == (1u << n) - 1;
}

int bestMeldedPoints(const std::vector<Meld>& melds, std::size_t from, std::uint32_t used) {
  int best = 0;
  for (std::size_t m = from; m < melds.size(); ++m) {
    if (melds[m].members & used) continue;
    best =
        std::max(best, melds[m].points + bestMeldedPoints(melds, m + 1, used | melds[m].members));
  }
  return best;
}

// The most points any set of disjoint melds of the hand can meld.
int mostMeldablePoints(const CardValues& records, const CardList& hand) {
  std::vector<Meld> melds;
  std::vector<int> members;
  for (std::uint32_t subset = 1; subset < (1u << hand.size()); ++subset) {
    if (std::popcount(subset) < 3) continue;
    members.clear();
    int points = 0;
    for (int i = 0; i < hand.size(); ++i) {
      if (subset & (1u << i)) {
        members.push_back(hand[i]);
        points += records[hand[i]].cardPoints;
      }
    }
    if (isMeld(records, members)) melds.push_back({subset, points});
  }
  return bestMeldedPoints(melds, 0, 0);
}

void expectBestMelds(const CardValues& records, const CardList& hand) {
  HandEvaluation evaluation;
  evaluation.cardValues = records;
  evaluation.listOfCardsInTheMainPlayerHandRef = hand;
  evaluation.UpdateSelectedCombiGeneral();
  SCOPED_TRACE("hand " + codes(hand, records));

  CardList concatenated;
  std::vector<int> seen;
  int meldedPoints = 0;
  bool emptyMeldSeen = false;
  for (const CardList& meld : evaluation.finalSelectedCombiListMP) {
    if (meld.empty()) {
      emptyMeldSeen = true;
      continue;
    }
    EXPECT_FALSE(emptyMeldSeen) << "melds must come first, empty lists after";
    std::vector<int> members(meld.begin(), meld.end());
    EXPECT_TRUE(isMeld(records, members)) << "not a meld: " << codes(meld, records);
    for (int c : meld) {
      EXPECT_TRUE(hand.contains(c)) << codes(CardList{c}, records) << " is not in the hand";
      EXPECT_EQ(std::count(seen.begin(), seen.end(), c), 0) << "melds overlap";
      seen.push_back(c);
      concatenated.push_back(c);
      meldedPoints += records[c].cardPoints;
    }
  }
  EXPECT_EQ(evaluation.selectedCombiForMP, concatenated);

  int handPoints = 0;
  for (int c : hand) handPoints += records[c].cardPoints;
  const int most = mostMeldablePoints(records, hand);
  EXPECT_EQ(meldedPoints, most);
  EXPECT_EQ(evaluation.GetDeadwoodPointsForMP(), handPoints - most);

  // The highest deadwood card: most points, first in hand order.
  int expectedHighest = -1;
  for (int c : hand) {
    if (evaluation.selectedCombiForMP.contains(c)) continue;
    if (expectedHighest < 0 || records[c].cardPoints > records[expectedHighest].cardPoints) {
      expectedHighest = c;
    }
  }
  EXPECT_EQ(evaluation.GetRefOfTheHighestCardInCardListNotSelectedInCombi(
                evaluation.selectedCombiForMP, evaluation.listOfCardsInTheMainPlayerHandRef),
            expectedHighest);
  const int afterDiscard =
      handPoints - most - (expectedHighest < 0 ? 0 : records[expectedHighest].cardPoints);
  EXPECT_EQ(evaluation.CheckIfAPlayerCanKnock(evaluation.selectedCombiForMP,
                                              evaluation.listOfCardsInTheMainPlayerHandRef),
            afterDiscard <= 10);
}

TEST(BruteForceTest, RandomHandsMeldTheMostPointsPossible) {
  std::mt19937 random(12345);
  for (int round = 0; round < 4000; ++round) {
    const ShuffledDeck deck(random);
    expectBestMelds(deck.values, deck.randomHand(random, 10));
    expectBestMelds(deck.values, deck.randomHand(random, 11));
    if (HasFailure()) return;
  }
}

TEST(BruteForceTest, CrowdedHandsMeldTheMostPointsPossible) {
  std::mt19937 random(999);
  for (int round = 0; round < 4000; ++round) {
    const ShuffledDeck deck(random);
    expectBestMelds(deck.values, deck.crowdedHand(random, 10));
    expectBestMelds(deck.values, deck.crowdedHand(random, 11));
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace game::test

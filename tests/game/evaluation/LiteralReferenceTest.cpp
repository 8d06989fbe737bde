// The evaluation against a plain transcription of the described algorithms: dynamic lists, the
// full listing of every record with every ordering of its members, and the first record with the
// most points. Everything the rest of the game reads must come out the same.

#include <algorithm>
#include <array>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/evaluation/HandEvaluation.h"
#include "tests/game/evaluation/EvaluationTestSupport.h"
#include "tests/game/evaluation/RandomHands.h"

namespace game::test {
namespace {

using List = std::vector<int>;

bool holds(const List& list, int card) {
  return std::find(list.begin(), list.end(), card) != list.end();
}

// Holds the state of one evaluation in plain vectors. The order of candidates and records matters
// as much as their content, since ties between equal scores are settled by position.
struct LiteralEvaluation {
  explicit LiteralEvaluation(const CardValues& values) : cards(values) {}

  // Kept as a reference, so the card values passed in must outlive this object.
  const CardValues& cards;
  List spades, clubs, hearts, diamonds;
  // Sequences of one suit. Eleven cards in one unbroken run give the most: 9 windows of three
  // cards, 8 of four, down to 1 of eleven, 45 in total.
  std::vector<List> testableSets = std::vector<List>(45);
  std::vector<List> repeatedRanks = std::vector<List>(13);
  // Groups of one rank, despite the name. Eleven cards give at most two fours with five entries
  // each and one three with a single entry, 11 in total.
  std::vector<List> testableRuns = std::vector<List>(11);
  std::vector<List> allTestableCombi = std::vector<List>(56);
  // Three candidate indices, with -1 for an unused place, followed by the points they meld.
  std::vector<std::array<int, 4>> validatedCombi;
  int winner = 0;
  List selectedCombi;
  std::vector<List> finalSelectedCombi = std::vector<List>(3);

  int rank(int c) const { return cards[c].rank; }

  void evaluate(const List& hand) {
    updateTestableSetLists(hand);
    updateTestableRunsList(hand);
    // Selection copies both candidate arrays, so it has to come after they are rebuilt.
    select();
  }

  void updateTestableSetLists(const List& hand) {
    spades.clear();
    clubs.clear();
    hearts.clear();
    diamonds.clear();
    for (int c : hand) {
      switch (cards[c].color) {
        case 0:
          clubs.push_back(c);
          break;
        case 1:
          diamonds.push_back(c);
          break;
        case 2:
          spades.push_back(c);
          break;
        case 3:
          hearts.push_back(c);
          break;
      }
    }
    // This suit order decides where each sequence lands among the candidates, and so which of two
    // equal selections comes first.
    for (List* suit : {&spades, &clubs, &hearts, &diamonds}) {
      // The cards gathered with their references, sorted by rank, the references written back.
      std::vector<std::pair<CardValue, int>> records;
      for (int c : *suit) records.emplace_back(cards[c], c);
      // std::sort may reorder equal elements, but a suit holds each rank once, so the result is
      // unambiguous.
      std::sort(records.begin(), records.end(),
                [](const auto& a, const auto& b) { return a.first.rank < b.first.rank; });
      suit->clear();
      for (const auto& r : records) suit->push_back(r.second);
    }
    for (List& l : testableSets) l.clear();
    for (List* suit : {&spades, &clubs, &hearts, &diamonds}) firstSimpleCombination(*suit);
    findOtherCombinations();
  }

  int firstEmpty() const {
    int j = 0;
    while (j < 45 && !testableSets[j].empty()) ++j;
    return j;
  }

  // Splits one sorted suit into its longest unbroken runs. For 2 3 4 6 7 the gap after 4 closes a
  // run of three, then 6 7 is gathered and cleared at the last pair for being too short.
  void firstSimpleCombination(const List& s) {
    int j = firstEmpty();
    const int n = static_cast<int>(s.size());
    if (n < 2) return;
    for (int i = 0; i <= n - 2; ++i) {
      if (rank(s[i]) + 1 == rank(s[i + 1])) {
        if (!holds(testableSets[j], s[i])) testableSets[j].push_back(s[i]);
        if (!holds(testableSets[j], s[i + 1])) testableSets[j].push_back(s[i + 1]);
        if (i == n - 2 && testableSets[j].size() < 3) testableSets[j].clear();
      } else if (testableSets[j].size() > 2) {
        // The run is long enough to keep, so gathering goes on in the next list; a shorter one is
        // cleared and its list reused.
        ++j;
      } else {
        testableSets[j].clear();
      }
    }
  }

  void findOtherCombinations() {
    // Fixed before anything is appended, so the shorter windows added below are not split again.
    const int m = firstEmpty();
    for (int j = 0; j < m; ++j) {
      const int c = static_cast<int>(testableSets[j].size());
      if (c > 3) {
        int k = firstEmpty();
        // The full run is already listed, so lengths stop at c - 1. A run of five adds three
        // windows of three cards and then two of four.
        for (int length = 3; length <= c - 1; ++length) {
          for (int s = 0; s <= c - length; ++s) {
            for (int t = s; t <= s + length - 1; ++t) testableSets[k].push_back(testableSets[j][t]);
            ++k;
          }
        }
      }
    }
  }

  void updateTestableRunsList(const List& hand) {
    for (List& l : repeatedRanks) l.clear();
    // Ranks start at 1 for the ace, hence the shift to index 0. Cards of a rank stay in hand
    // order.
    for (int c : hand) repeatedRanks[rank(c) - 1].push_back(c);
    for (List& l : testableRuns) l.clear();
    int a = 0;
    for (const List& g : repeatedRanks) {
      if (g.size() == 3) {
        testableRuns[a++] = g;
      } else if (g.size() == 4) {
        // The whole four comes first, then the threes that leave out its first, second, third and
        // fourth card in turn.
        testableRuns[a++] = {g[0], g[1], g[2], g[3]};
        testableRuns[a++] = {g[1], g[2], g[3]};
        testableRuns[a++] = {g[0], g[2], g[3]};
        testableRuns[a++] = {g[0], g[1], g[3]};
        testableRuns[a++] = {g[0], g[1], g[2]};
      }
    }
  }

  // An empty list overlaps nothing, so callers must test for emptiness themselves. A nonempty
  // candidate overlaps itself, which keeps it from being paired with itself in select().
  static bool overlap(const List& a, const List& b) {
    for (int c : b) {
      if (holds(a, c)) return true;
    }
    return false;
  }

  void select() {
    for (List& l : allTestableCombi) l.clear();
    for (int i = 0; i < 45; ++i) allTestableCombi[i] = testableSets[i];
    for (int i = 0; i < 11; ++i) allTestableCombi[45 + i] = testableRuns[i];

    // Records are filled in place and a new one is opened after each match. If candidates 0 and 1
    // are disjoint and alone, the result is {0,1}, {0}, {1,0}, {1}, unused places left out.
    validatedCombi.clear();
    for (int i = 0; i < 56; ++i) {
      if (allTestableCombi[i].empty()) continue;
      validatedCombi.push_back({i, -1, -1, 0});
      // An index rather than a reference, because push_back may move the records.
      std::size_t current = validatedCombi.size() - 1;
      for (int j = 0; j < 56; ++j) {
        if (allTestableCombi[j].empty() || overlap(allTestableCombi[i], allTestableCombi[j]))
          continue;
        validatedCombi[current][1] = j;
        for (int k = 0; k < 56; ++k) {
          if (allTestableCombi[k].empty() || overlap(allTestableCombi[i], allTestableCombi[k]) ||
              overlap(allTestableCombi[j], allTestableCombi[k])) {
            continue;
          }
          validatedCombi[current][2] = k;
          // The finished triple stays behind, and a fresh record with the same pair waits for
          // another third candidate or remains as the plain pair.
          validatedCombi.push_back({i, j, -1, 0});
          current = validatedCombi.size() - 1;
        }
        validatedCombi.push_back({i, -1, -1, 0});
        current = validatedCombi.size() - 1;
      }
    }

    for (auto& record : validatedCombi) {
      for (int s = 0; s < 3; ++s) {
        if (record[s] == -1) continue;
        for (int c : allTestableCombi[record[s]]) record[3] += cards[c].cardPoints;
      }
    }

    winner = 0;
    for (int r = 0; r < static_cast<int>(validatedCombi.size()); ++r) {
      // The strict comparison keeps the first record among equals, so {0,1} wins over {1,0}.
      if (validatedCombi[r][3] > validatedCombi[winner][3]) winner = r;
    }

    selectedCombi.clear();
    for (List& l : finalSelectedCombi) l.clear();
    // Without candidates there is no record to read, although winner is 0; the selection stays
    // empty.
    if (validatedCombi.empty()) return;
    for (int s = 0; s < 3; ++s) {
      const int c = validatedCombi[winner][s];
      if (c == -1) continue;
      for (int card : allTestableCombi[c]) {
        selectedCombi.push_back(card);
        finalSelectedCombi[s].push_back(card);
      }
    }
  }
};

List toList(const CardList& cards) { return List(cards.begin(), cards.end()); }

// Compares position by position, empty lists included, so a right candidate in the wrong place
// fails too.
template <std::size_t N>
void expectSameLists(const std::array<CardList, N>& actual, const std::vector<List>& expected,
                     const char* what) {
  ASSERT_EQ(N, expected.size());
  for (std::size_t i = 0; i < N; ++i) EXPECT_EQ(toList(actual[i]), expected[i]) << what << " " << i;
}

void expectSameAsLiteral(const CardValues& records, const CardList& hand) {
  HandEvaluation evaluation;
  // Put stale content everywhere first: the evaluation must rebuild its arrays in place.
  evaluation.listOfCardsInTheMainPlayerHandRef = cards("AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH");
  // cards() returns face numbers, so face order is needed for the stale hand to be the eleven-card
  // heart run, which fills all 45 sequence lists.
  evaluation.cardValues = CardNumbering::valuesInFaceOrder();
  evaluation.UpdateTestableSetListForMP();
  evaluation.UpdateTestableRunsListForMP();
  evaluation.GetSelectedCombiForMP();
  evaluation.cardValues = records;
  evaluation.listOfCardsInTheMainPlayerHandRef = hand;
  evaluation.UpdateTestableSetListForMP();
  evaluation.UpdateTestableRunsListForMP();
  evaluation.GetSelectedCombiForMP();

  LiteralEvaluation literal(records);
  literal.evaluate(toList(hand));

  SCOPED_TRACE("hand " + codes(hand, records));
  EXPECT_EQ(toList(evaluation.listOfRefsOfSpadesInHandMP), literal.spades);
  EXPECT_EQ(toList(evaluation.listOfRefsOfClubsInHandMP), literal.clubs);
  EXPECT_EQ(toList(evaluation.listOfRefsOfHeartsInHandMP), literal.hearts);
  EXPECT_EQ(toList(evaluation.listOfRefsOfDiamondsInHandMP), literal.diamonds);
  expectSameLists(evaluation.testableSetsListMP, literal.testableSets, "sequence candidate");
  expectSameLists(evaluation.repeatedRanksListMP, literal.repeatedRanks, "rank list");
  expectSameLists(evaluation.testableRunsListMP, literal.testableRuns, "group candidate");
  expectSameLists(evaluation.allTestableCombiMP, literal.allTestableCombi, "candidate");

  // Winners are compared as indices below, which means something only if both sides hold equally
  // many records.
  ASSERT_EQ(evaluation.validatedCombiMP.size(), static_cast<int>(literal.validatedCombi.size()));
  EXPECT_EQ(evaluation.validatedCombiMP.empty(), literal.validatedCombi.empty());
  // A hand without melds has no records, hence no winner or leader to compare.
  if (!literal.validatedCombi.empty()) {
    EXPECT_EQ(HandEvaluation::GetHighestDeadwoodPointValidatedCombi(evaluation.validatedCombiMP),
              literal.winner);
    EXPECT_EQ(evaluation.validatedCombiMP.leader(), literal.validatedCombi[literal.winner]);
  }
  EXPECT_EQ(toList(evaluation.selectedCombiForMP), literal.selectedCombi);
  expectSameLists(evaluation.finalSelectedCombiListMP, literal.finalSelectedCombi, "meld");
}

TEST(LiteralReferenceTest, RandomHandsOfTenAndElevenCardsGiveTheSameListsAndWinner) {
  // The fixed seed repeats the same draws on every run, so a failing hand can be reproduced.
  std::mt19937 random(20240501);
  for (int round = 0; round < 3000; ++round) {
    const ShuffledDeck deck(random);
    expectSameAsLiteral(deck.values, deck.randomHand(random, 10));
    expectSameAsLiteral(deck.values, deck.randomHand(random, 11));
    // Stops after the first round with a failure instead of reporting thousands more.
    if (HasFailure()) return;
  }
}

TEST(LiteralReferenceTest, CrowdedHandsGiveTheSameListsAndWinner) {
  std::mt19937 random(77);
  for (int round = 0; round < 3000; ++round) {
    const ShuffledDeck deck(random);
    expectSameAsLiteral(deck.values, deck.crowdedHand(random, 10));
    expectSameAsLiteral(deck.values, deck.crowdedHand(random, 11));
    if (HasFailure()) return;
  }
}

TEST(LiteralReferenceTest, ExtremeHandsGiveTheSameListsAndWinner) {
  const CardValues records = CardNumbering::valuesInFaceOrder();
  // The first hand fills the 45 sequence lists and the second the 11 group lists. The last two
  // have no candidates: the empty hand, and QS KS AS, because the ace ranks 1 and does not follow
  // the king.
  for (const char* hand :
       {"AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH", "JC JD JS JH 5C 5D 5S 5H 2C 2D 2S",
        "7D 3S KC 7H 5S 2H 6S 7C 9D 4S 7S", "3C 3D 3S 3H 4C 4D 4S 4H 5C 5D 5S",
        "2S 3S 4S 5S 6S 7S 8S 9S 2H 2D 2C", "AC 3D 5S 7H 9C JD KS", "", "QS KS AS"}) {
    expectSameAsLiteral(records, cards(hand));
  }
}

}  // namespace
}  // namespace game::test

// One player's hand evaluation as the game runs it after every change of a hand: candidates,
// meld selection and deadwood. Each benchmark cycles through a fixed set of seeded hands.

#include <algorithm>
#include <numeric>
#include <random>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/evaluation/CardCounts.h"
#include "game/evaluation/HandEvaluation.h"
#include "game/table/CardCodes.h"
#include "game/table/CardNumbering.h"

namespace {

using game::CardList;
using game::CardNumbering;
using game::HandEvaluation;

// Keeps the cards in the order the codes are written; nothing is sorted here.
CardList hand(std::initializer_list<std::string_view> codes) {
  CardList list;
  for (std::string_view c : codes) list.push_back(game::parseCardCode(c).value());
  return list;
}

// The fixed seed makes repeated runs work on the same hands. Each hand is the front of a freshly
// shuffled deck, so no card occurs twice within a hand, though different hands may share cards.
// `size` must not exceed the deck.
std::vector<CardList> randomHands(int count, int size) {
  std::mt19937 random(1234);
  std::vector<int> deck(game::kNumberOfCards);
  std::iota(deck.begin(), deck.end(), 0);
  std::vector<CardList> hands;
  for (int i = 0; i < count; ++i) {
    std::shuffle(deck.begin(), deck.end(), random);
    CardList h;
    for (int c = 0; c < size; ++c) h.push_back(deck[c]);
    hands.push_back(h);
  }
  return hands;
}

// `size` cards among the twenty of five consecutive ranks.
std::vector<CardList> crowdedHands(int count, int size) {
  std::mt19937 random(4321);
  std::vector<CardList> hands;
  for (int i = 0; i < count; ++i) {
    // The lowest rank stops at 9 so that the fifth rank is at most 13: 9 gives ranks 9 to 13.
    const int lowest = std::uniform_int_distribution<int>(1, 9)(random);
    std::vector<int> pool;
    for (int color = 0; color < 4; ++color) {
      for (int rank = lowest; rank < lowest + 5; ++rank) {
        pool.push_back(CardNumbering::faceNumber(rank, color));
      }
    }
    std::shuffle(pool.begin(), pool.end(), random);
    CardList h;
    for (int c = 0; c < size; ++c) h.push_back(pool[c]);
    hands.push_back(h);
  }
  return hands;
}

// `hands` must not be empty, since the first pass reads entry 0. Copying the hand into the
// evaluation is part of the measured time, and one evaluation object serves all iterations.
void evaluate(benchmark::State& state, const std::vector<CardList>& hands) {
  HandEvaluation evaluation;
  std::size_t next = 0;
  for (auto _ : state) {
    evaluation.listOfCardsInTheMainPlayerHandRef = hands[next];
    // Wraps to the start after the last hand; with a single hand the index stays 0.
    next = next + 1 == hands.size() ? 0 : next + 1;
    // Both candidate lists are brought up to date for the new hand before the selection and the
    // deadwood that follow from them.
    evaluation.UpdateTestableSetListForMP();
    evaluation.UpdateTestableRunsListForMP();
    evaluation.GetSelectedCombiForMP();
    benchmark::DoNotOptimize(evaluation.GetDeadwoodPointsForMP());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_EvaluateRandomHand(benchmark::State& state) {
  // The hands are made before the timed loop starts, so shuffling is not measured.
  evaluate(state, randomHands(4096, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EvaluateRandomHand)->Arg(game::kCardsPerHand)->Arg(game::kMaxCardsInHand);

void BM_EvaluateCrowdedHand(benchmark::State& state) {
  evaluate(state, crowdedHands(4096, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_EvaluateCrowdedHand)->Arg(game::kCardsPerHand)->Arg(game::kMaxCardsInHand);

// 45 sequence candidates and 465 records, the most the selection can face.
void BM_EvaluateElevenHeartsAceToJack(benchmark::State& state) {
  // Runs of 3 to 11 cards fit in 9, 8, ... down to 1 positions, which gives the 45 candidates.
  evaluate(state, {hand({"AH", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "TH", "JH"})});
}
BENCHMARK(BM_EvaluateElevenHeartsAceToJack);

// All eleven group candidates.
void BM_EvaluateTwoGroupsOfFourAndOneOfThree(benchmark::State& state) {
  // Four of a rank give four threes and one four, so 5 + 5 + 1 = 11.
  evaluate(state, {hand({"JC", "JD", "JS", "JH", "5C", "5D", "5S", "5H", "2C", "2D", "2S"})});
}
BENCHMARK(BM_EvaluateTwoGroupsOfFourAndOneOfThree);

// Both players, as after every change of the human's hand.
void BM_UpdateSelectedCombiGeneral(benchmark::State& state) {
  const std::vector<CardList> hands = randomHands(4096, game::kCardsPerHand);
  HandEvaluation evaluation;
  std::size_t next = 0;
  for (auto _ : state) {
    evaluation.listOfCardsInTheMainPlayerHandRef = hands[next];
    // The opponent gets the following hand, wrapping from the last to the first. It comes from
    // another shuffle, so the two players may hold the same card.
    evaluation.listOfCardsInTheMainOpponentHandRef = hands[(next + 1) % hands.size()];
    next = next + 1 == hands.size() ? 0 : next + 1;
    evaluation.UpdateSelectedCombiGeneral();
    benchmark::DoNotOptimize(evaluation.GetDeadwoodPointsForMP());
  }
}
BENCHMARK(BM_UpdateSelectedCombiGeneral);

// The opponent's pile choice: two cards tried in its 10-card hand, each on a copy of the
// evaluation, the lists of the second kept.
void BM_PileChoiceTrialsOnCopies(benchmark::State& state) {
  // Twelve distinct cards: ten for the opponent and the two to be tried.
  const std::vector<CardList> hands = randomHands(4096, 12);
  HandEvaluation evaluation;
  std::size_t next = 0;
  for (auto _ : state) {
    // A copy, because two cards are taken off it and the hands are used again on later rounds.
    CardList opponent = hands[next];
    next = next + 1 == hands.size() ? 0 : next + 1;
    const int stockCard = opponent.back();
    opponent.erase(opponent.size() - 1);
    const int discardCard = opponent.back();
    opponent.erase(opponent.size() - 1);
    evaluation.listOfCardsInTheMainOpponentHandRef = opponent;
    const int scoreS = evaluation.withCardAddedToMO(stockCard).trialScoreForMO();
    // Named, unlike the first trial, because both its lists and its score are used afterwards.
    const HandEvaluation trialD = evaluation.withCardAddedToMO(discardCard);
    evaluation.keepMOListsOf(trialD);
    benchmark::DoNotOptimize(scoreS + trialD.trialScoreForMO());
  }
}
BENCHMARK(BM_PileChoiceTrialsOnCopies);

// The same two trials in the live lists, each card appended, evaluated and removed again.
void BM_PileChoiceTrialsInPlace(benchmark::State& state) {
  const std::vector<CardList> hands = randomHands(4096, 12);
  HandEvaluation evaluation;
  // A reference to the evaluation's own hand, so adding or removing a card here changes what the
  // update calls work on.
  CardList& opponent = evaluation.listOfCardsInTheMainOpponentHandRef;
  const auto trial = [&](int card) {
    opponent.push_back(card);
    evaluation.UpdateTestableSetListForMO();
    evaluation.UpdateTestableRunsListForMO();
    evaluation.GetSelectedCombiForMO();
    const int h = evaluation.GetRefOfTheHighestCardInCardListNotSelectedInCombi(
        evaluation.selectedCombiForMO, opponent);
    // The score leaves out the highest unmelded card: deadwood 13 with a 9-point highest card
    // gives 4. A negative `h` means there is no such card, and nothing is subtracted.
    const int score =
        evaluation.GetDeadwoodPointsForMO() - (h < 0 ? 0 : evaluation.cardValues[h].cardPoints);
    // Removes by card number, not position, and so restores the ten-card hand for the next trial.
    opponent.remove(card);
    return score;
  };
  std::size_t next = 0;
  for (auto _ : state) {
    opponent = hands[next];
    next = next + 1 == hands.size() ? 0 : next + 1;
    const int stockCard = opponent.back();
    opponent.erase(opponent.size() - 1);
    const int discardCard = opponent.back();
    opponent.erase(opponent.size() - 1);
    // C++ does not fix which trial runs first; the sum is the same either way because each one
    // puts the hand back.
    benchmark::DoNotOptimize(trial(stockCard) + trial(discardCard));
  }
}
BENCHMARK(BM_PileChoiceTrialsInPlace);

}  // namespace

#pragma once
// Seeded random decks and hands for the tests that compare the evaluation with other searches.

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "game/evaluation/CardList.h"
#include "game/table/CardNumbering.h"

namespace game::test {

// A shuffled deck: card reference i shows face faces[i], as after the deal of a real hand, so that
// code confusing the two would be caught.
struct ShuffledDeck {
  std::vector<int> faces;
  std::vector<int> refOfFace;
  CardValues values{};

  explicit ShuffledDeck(std::mt19937& random) : faces(kNumberOfCards), refOfFace(kNumberOfCards) {
    std::iota(faces.begin(), faces.end(), 0);
    std::shuffle(faces.begin(), faces.end(), random);
    for (int i = 0; i < kNumberOfCards; ++i) {
      refOfFace[faces[i]] = i;
      values[i] = CardNumbering::value(faces[i]);
    }
  }

  // `count` random cards of the whole deck, in random order.
  CardList randomHand(std::mt19937& random, int count) const {
    std::vector<int> refs(kNumberOfCards);
    std::iota(refs.begin(), refs.end(), 0);
    std::shuffle(refs.begin(), refs.end(), random);
    CardList hand;
    for (int i = 0; i < count; ++i) hand.push_back(refs[i]);
    return hand;
  }

  // `count` random cards among the twenty of five consecutive ranks, in random order.
  CardList crowdedHand(std::mt19937& random, int count) const {
    const int lowest = std::uniform_int_distribution<int>(1, 9)(random);
    std::vector<int> pool;
    for (int color = 0; color < 4; ++color) {
      for (int rank = lowest; rank < lowest + 5; ++rank) {
        pool.push_back(refOfFace[CardNumbering::faceNumber(rank, color)]);
      }
    }
    std::shuffle(pool.begin(), pool.end(), random);
    CardList hand;
    for (int i = 0; i < count; ++i) hand.push_back(pool[i]);
    return hand;
  }
};

}  // namespace game::test

#pragma once
// From a face number (0..51) to a card's rank, suit and points. The 52 face pictures are ordered
// suit by suit (clubs, diamonds, spades, hearts) and ace to king inside a suit, so the face number
// alone tells which card it is.

#include "game/evaluation/CardCounts.h"
#include "game/evaluation/CardValue.h"

namespace game {

struct CardNumbering {
  static constexpr int kRanksPerSuit = 13;
  static constexpr int kNumberOfSuits = 4;

  static constexpr int rank(int faceNumber) { return faceNumber % kRanksPerSuit + 1; }
  static constexpr int color(int faceNumber) { return faceNumber / kRanksPerSuit; }
  // Ten and the three face cards are all worth 10.
  static constexpr int points(int rank) { return rank < 10 ? rank : 10; }
  static constexpr int faceNumber(int rank, int color) { return color * kRanksPerSuit + rank - 1; }

  static constexpr CardValue value(int faceNumber) {
    const int r = rank(faceNumber);
    return {r, color(faceNumber), points(r)};
  }

  // Card reference equal to face number: the deck of tools and tests that need no shuffle.
  static constexpr CardValues valuesInFaceOrder() {
    CardValues values{};
    for (int s = 0; s < kNumberOfCards; ++s) values[s] = value(s);
    return values;
  }
};

static_assert(kNumberOfCards == CardNumbering::kRanksPerSuit * CardNumbering::kNumberOfSuits);

}  // namespace game

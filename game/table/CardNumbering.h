#pragma once
// From a face number (0..51) to a card's rank, suit and points. The 52 face pictures are ordered
// suit by suit (clubs, diamonds, spades, hearts) and ace to king inside a suit, so the face number
// alone tells which card it is.

#include <vector>

#include "game/table/CardsDetails.h"

namespace game {

struct CardNumbering {
  static constexpr int kNumberOfCards = 52;
  static constexpr int kRanksPerSuit = 13;
  // A card that never flew lies on the stock pile spot.
  static constexpr int kStockPileSpotRef = 22;
  static constexpr int kStockPileSpotType = 2;

  static constexpr int rank(int faceNumber) { return faceNumber % kRanksPerSuit + 1; }
  static constexpr int color(int faceNumber) { return faceNumber / kRanksPerSuit; }
  // Ten and the three face cards are all worth 10.
  static constexpr int points(int rank) { return rank < 10 ? rank : 10; }
  static constexpr int faceNumber(int rank, int color) { return color * kRanksPerSuit + rank - 1; }

  // The record of card `cardRef` showing face `faceNumber`, as it stands before its first flight,
  // without scene object or picture: what the evaluation needs outside a scene.
  static CardsDetails record(int cardRef, int faceNumber) {
    const int r = rank(faceNumber);
    return CardsDetails(r, color(faceNumber), nullptr, nullptr, false, kStockPileSpotRef,
                        kStockPileSpotType, cardRef, points(r), true);
  }

  // The 52 records with card reference equal to face number.
  static std::vector<CardsDetails> recordsInFaceOrder() {
    std::vector<CardsDetails> records;
    records.reserve(kNumberOfCards);
    for (int s = 0; s < kNumberOfCards; ++s) records.push_back(record(s, s));
    return records;
  }
};

}  // namespace game

#pragma once
// The 26 spots, the fixed places where a card can lie, and the spot types that every part of the
// game decides by. Each hand has eleven spots: ten cards plus the card just drawn.

#include "game/evaluation/CardCounts.h"

namespace game {

struct SpotNumbering {
  static constexpr int kNumberOfSpots = 26;
  static constexpr int kSpotsPerHand = kMaxCardsInHand;
  // The main player's hand, left to right.
  static constexpr int kFirstMainPlayerSpot = 0;
  static constexpr int kLastMainPlayerSpot = 10;
  // The opponent's hand, left to right; the last spot receives each card it draws.
  static constexpr int kFirstMainOpponentSpot = 11;
  static constexpr int kLastMainOpponentSpot = 21;
  static constexpr int kStockPile = 22;
  static constexpr int kDiscardPile = 23;
  static constexpr int kLayOffMP = 24;
  static constexpr int kLayOffMO = 25;
};

struct SpotType {
  static constexpr int kMainPlayerHand = 0;
  static constexpr int kMainOpponentHand = 1;
  static constexpr int kStockPile = 2;
  static constexpr int kDiscardPile = 3;
  // The two lay-off spots, and any number that is no spot.
  static constexpr int kOther = -1;
};

static_assert(SpotNumbering::kLastMainPlayerSpot - SpotNumbering::kFirstMainPlayerSpot + 1 ==
              SpotNumbering::kSpotsPerHand);
static_assert(SpotNumbering::kLastMainOpponentSpot - SpotNumbering::kFirstMainOpponentSpot + 1 ==
              SpotNumbering::kSpotsPerHand);
static_assert(SpotNumbering::kLayOffMO + 1 == SpotNumbering::kNumberOfSpots);

}  // namespace game

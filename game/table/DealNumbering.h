#pragma once
// How the 52 card references are split by the deal: by reference alone, whoever plays first. The
// shuffled face numbers make the hands random.

#include "game/table/CardNumbering.h"

namespace game {

struct DealNumbering {
  // Cards 0..9 go to the main player, 10..19 to the opponent, 20..50 to the stock pile (50 on
  // top) and 51 face up onto the discard pile.
  static constexpr int kFirstMainPlayerCard = 0;
  static constexpr int kFirstMainOpponentCard = kFirstMainPlayerCard + kCardsPerHand;
  static constexpr int kFirstStockPileCard = kFirstMainOpponentCard + kCardsPerHand;
  static constexpr int kCardsInStockPile = 31;
  static constexpr int kFaceUpCard = kFirstStockPileCard + kCardsInStockPile;
};

static_assert(DealNumbering::kFaceUpCard + 1 == kNumberOfCards);

}  // namespace game

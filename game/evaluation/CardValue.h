#pragma once
// What the evaluation reads of a card: rank, suit and points. The game manager copies them from its
// card records when it creates the cards; they never change during a hand.

#include <array>
#include <cstdint>

#include "game/evaluation/CardCounts.h"

namespace game {

struct CardValue {
  std::int32_t rank = 0;        // 1 ace .. 10, 11 jack, 12 queen, 13 king
  std::int32_t color = 0;       // 0 clubs, 1 diamonds, 2 spades, 3 hearts
  std::int32_t cardPoints = 0;  // deadwood value, 1..10

  friend bool operator==(const CardValue&, const CardValue&) = default;
};

// Index = card reference.
using CardValues = std::array<CardValue, kNumberOfCards>;

}  // namespace game

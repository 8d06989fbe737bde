#pragma once
// How many cards there are: the deck, a hand as dealt and after each discard, and a hand holding
// the card just drawn.

namespace game {

inline constexpr int kNumberOfCards = 52;
inline constexpr int kCardsPerHand = 10;
inline constexpr int kMaxCardsInHand = kCardsPerHand + 1;

}  // namespace game

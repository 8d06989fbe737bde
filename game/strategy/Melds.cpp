#include "game/strategy/Melds.h"

#include <array>

namespace strategy {

namespace {

constexpr Cards kLaneMask = 0x1FFF;

constexpr Cards lane(Cards cards, int suit) { return (cards >> (suit * kLane)) & kLaneMask; }

// Melds of the lowest card first: that card is either deadwood, the lowest card of a sequence of
// its suit, or one card of a group of its rank. Every melding is reached once.
Melding search(Cards hand) {
  if (hand == 0) return {};
  const Cards ranks = lane(hand, 0) | lane(hand, 1) | lane(hand, 2) | lane(hand, 3);
  const int rank = std::countr_zero(ranks);
  int suit = 0;
  while (((lane(hand, suit) >> rank) & 1) == 0) ++suit;
  const int lowest = suit * kLane + rank;
  const Cards card = Cards{1} << lowest;

  Melding best = search(hand & ~card);
  best.deadwood += pointsOfBit(lowest);

  // Sequences from this card up.
  Cards sequence = card;
  int length = 1;
  for (int r = rank + 1; r < 13 && (hand >> (suit * kLane + r) & 1); ++r) {
    sequence |= Cards{1} << (suit * kLane + r);
    if (++length >= 3) {
      Melding rest = search(hand & ~sequence);
      if (rest.deadwood < best.deadwood) best = {rest.deadwood, rest.melded | sequence};
    }
  }
  // Groups of its rank holding it.
  Cards same = 0;
  int others = 0;
  for (int s = 0; s < 4; ++s) {
    if (s != suit && (hand >> (s * kLane + rank) & 1)) {
      same |= Cards{1} << (s * kLane + rank);
      ++others;
    }
  }
  if (others >= 2) {
    auto tryGroup = [&](Cards group) {
      Melding rest = search(hand & ~group);
      if (rest.deadwood < best.deadwood) best = {rest.deadwood, rest.melded | group};
    };
    tryGroup(card | same);
    if (others == 3) {
      for (Cards left = same; left != 0; left &= left - 1) {
        tryGroup(card | (same & ~(left & -left)));
      }
    }
  }
  return best;
}

}  // namespace

int pointsOf(Cards cards) {
  int total = 0;
  for (; cards != 0; cards &= cards - 1) total += pointsOfBit(std::countr_zero(cards));
  return total;
}

Melding bestMelding(Cards hand) { return search(hand); }

int highestBit(Cards cards) {
  int best = -1;
  for (; cards != 0; cards &= cards - 1) {
    const int b = std::countr_zero(cards);
    if (best < 0 || pointsOfBit(b) > pointsOfBit(best) ||
        (pointsOfBit(b) == pointsOfBit(best) && b % kLane > best % kLane)) {
      best = b;
    }
  }
  return best;
}

}  // namespace strategy

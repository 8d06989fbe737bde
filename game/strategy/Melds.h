#pragma once
// A hand as a set of bits, one 16-bit lane a suit and one bit a rank (ace lowest), and its best
// melds: the disjoint same-suit sequences and same-rank groups that leave the least deadwood.

#include <bit>
#include <cstdint>

namespace strategy {

using Cards = std::uint64_t;

constexpr int kLane = 16;
constexpr Cards bitOf(int face) { return Cards{1} << (face / 13 * kLane + face % 13); }
constexpr int faceOf(int bitIndex) { return bitIndex / kLane * 13 + bitIndex % kLane; }
constexpr int pointsOfBit(int bitIndex) {
  const int rank = bitIndex % kLane + 1;
  return rank < 10 ? rank : 10;
}
constexpr int pointsOfFace(int face) { return pointsOfBit(face / 13 * kLane + face % 13); }
// Without a hardware population count in the baseline instruction set, std::popcount is a call;
// a hand holds a dozen cards at most, so clearing them one by one is quicker.
inline int countOf(Cards cards) {
  int count = 0;
  for (; cards != 0; cards &= cards - 1) ++count;
  return count;
}
int pointsOf(Cards cards);

struct Melding {
  int deadwood = 0;
  Cards melded = 0;
};

// The least deadwood of `hand` and the cards melded for it.
Melding bestMelding(Cards hand);
inline int deadwoodOf(Cards hand) { return bestMelding(hand).deadwood; }

// The highest-valued card of `cards` (the higher rank on equal points, then the lower suit); -1
// for none. A bit index.
int highestBit(Cards cards);

}  // namespace strategy

#pragma once
// One sample of the hidden cards played to the hand's end: both hands, the stock in order and the
// discard pile as bits, and the two players' rules for the rest of the hand. The deciding player
// and a player the strategy knows nothing of play a sound quick rule (melds first, the least
// deadwood, a knock at the first chance); the described computer opponent plays its own rule of
// its level, looking at the stock's top card as it does.

#include <array>
#include <cstdint>

#include "game/strategy/Melds.h"

namespace strategy {

// One step of splitmix64: a well-spread 64-bit value from any other.
constexpr std::uint64_t mixBits(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A small fast stream (splitmix64) of the strategy's own.
class Stream {
 public:
  explicit Stream(std::uint64_t seed) : state(seed) {}
  std::uint64_t next() {
    const std::uint64_t z = mixBits(state);
    state += 0x9E3779B97F4A7C15ull;
    return z;
  }
  // Uniform in [0, n), n > 0.
  int below(int n) { return static_cast<int>((next() >> 33) % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state;
};

struct Playout {
  // Seat 0 is the deciding player, seat 1 the other.
  std::array<Cards, 2> hands{};
  // Bit indices; the last is the top card.
  std::array<std::int8_t, 52> stock{};
  int stockCount = 0;
  std::array<std::int8_t, 52> pile{};
  int pileCount = 0;
  // The other's level (1..10) when it is the described opponent, 0 otherwise.
  int otherLevel = 0;
  // The described opponent's next discard decision, from 1.
  int otherRound = 1;
  // A card just taken from the pile, which its taker may not discard this turn: bit index, -1.
  int justTaken = -1;

  int top() const { return pileCount > 0 ? pile[pileCount - 1] : -1; }

  // The points the hand adds for seat 0 less those it adds for seat 1, the hand played on from
  // here: `seat` is to draw (or, with eleven cards, to knock or discard).
  int playFrom(int seat, Stream& stream);
  // `seat` with ten cards is offered the face-up card; `otherPassed`: the other seat passed it
  // already.
  int offerTo(int seat, bool otherPassed, Stream& stream);
  // `seat` takes the pile's top card, or draws the stock's, then plays its turn on.
  int afterTaking(int seat, Stream& stream);
  int afterDrawing(int seat, Stream& stream);
  // `seat` discards `bit` and the hand goes on.
  int afterDiscard(int seat, int bit, Stream& stream);
  // `seat` knocks with its eleven cards.
  int knock(int seat) const;

  // The rules' single steps: whether `seat` takes the pile's top card (at the offer, or at a
  // draw), and the card it discards from eleven (a bit index).
  bool takesTop(int seat, bool offer) const;
  int discardOf(int seat, Stream& stream);

 private:
  int turnAfterDraw(int seat, Stream& stream);
  int randomCardOf(Cards cards, Stream& stream) const;
};

// Whether eleven cards may knock, by the quick evaluation: the deadwood left after discarding the
// highest unmatched card is 10 or less, or every card is melded. `discard` receives that card's
// bit, -1 when every card is melded.
bool mayKnock(Cards hand, int* discard);

// The points of a knock by `knocker` (ten cards, or eleven all melded) against `defender`, for the
// knocker: positive when it wins the hand, negative when it is undercut.
int knockPoints(Cards knocker, Cards defender);

}  // namespace strategy

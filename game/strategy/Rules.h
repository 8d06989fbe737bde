#pragma once
// What the game's own rules say of a hand of eleven cards: whether it may knock and which card the
// knock discards. Both come from the game's evaluation, so the strategy offers a knock exactly
// when the table does.

#include <vector>

namespace strategy {

struct KnockTest {
  bool allowed = false;
  // The card the knock discards: the highest-valued card outside the melds; -1 when every card
  // is melded (a big gin).
  int discard = -1;
};

KnockTest knockTestOf(const std::vector<int>& hand);

}  // namespace strategy

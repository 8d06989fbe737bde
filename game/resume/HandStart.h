#pragma once
// How the hand now being dealt begins, as whoever loads the scene says: afresh, the first player
// taking its turn from the one stored for the hand before, or as the hand of a journal being
// replayed (HandJournal.h), dealt again exactly as it was: from the first player's value its deal
// found stored, so the same first player and the same draws.

#include <optional>

namespace game {

struct HandStart {
  // Set while a journal's hand is dealt again.
  bool resumed = false;
  // The first player's value as that hand's deal found it stored; none: there was none.
  std::optional<int> storedFirstPlayer;
};

}  // namespace game

#pragma once
// How the hand now being dealt begins, as whoever loads the scene says: afresh, the first player
// taking its turn from the one stored for the hand before, or as the hand of a journal being
// replayed, which keeps the first player it was dealt with (HandJournal.h).

#include <optional>

namespace game {

struct HandStart {
  // Set while a journal's hand is dealt again: who was offered the first card.
  std::optional<bool> resumedFirstPlayer;
};

}  // namespace game

#pragma once
// What one player of the table has seen of the hand in play, as the strategy reads it, and the
// seed of that player's decision now: from the table's own lists and its move log, never from a
// card that player cannot see.

#include <cstdint>

#include "game/strategy/Strategy.h"

namespace game {

class gameManagerScript;

enum class Seat { MainPlayer = 0, Opponent = 1 };

// The observation of `seat` now. The phase follows the turn state: the offer, a draw, or a
// discard once the seat holds eleven cards. `otherLevel` is the described opponent's level when
// the seat is the main player's and the opponent plays by the described rule (the manager's
// `opponentIsExpert` false), 0 otherwise.
strategy::Observation observationOf(const gameManagerScript& manager, Seat seat);

// The seed of the decision `seat` makes now: the game's seed and where its stream stood as the
// hand began, and the number of moves in the hand's log (with `movesAhead` more, for a decision
// thought over before the moves that lead to it are made).
std::uint64_t decisionSeedOf(const gameManagerScript& manager, Seat seat, int movesAhead = 0);

}  // namespace game

#pragma once
// The observable state of a hand as JSON, keyed by the game's own field names: the deck, the hands
// and piles, the turn state and the flags, every card's record and place, the spots, and the texts
// of the table's labels. The program writes it with --dump-state; tests read it too.

#include <nlohmann/json.hpp>

namespace game {

class gameManagerScript;

nlohmann::json dumpState(const gameManagerScript& manager);

}  // namespace game

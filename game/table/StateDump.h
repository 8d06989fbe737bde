#pragma once
// The observable state of a hand as JSON, keyed by the game's own field names: the deck, the hands
// and piles, the main player's cards as shown ("handOrder", by code) and whether that order is the
// player's own ("arrangedByHand"), the turn state and the flags, every card's record and place, the
// spots, and the texts of the table's labels, the move log, the table's signs, the captions of the
// opponent's moves (game time and text) and the turn line's text, the game speed in effect
// ("Relaxed", "Normal", "Fast"), the statistics and the sounds played. The program writes it with
// --dump-state; tests read it too.

#include <nlohmann/json.hpp>

namespace game {

class gameManagerScript;

nlohmann::json dumpState(const gameManagerScript& manager);

// Where things are on screen this frame, in the frame's pixels (a screenshot's, origin at the top
// left) as [x, y, width, height]: "cards", every card drawn on screen by its code; "buttons", every
// button active in the hierarchy by object name; "panels", every open pop-up by object name with
// its "rect" and the names of the active buttons on it. A button named by no panel is the table's.
nlohmann::json dumpScreenRects(const gameManagerScript& manager);

// What a hand that has ended leaves for the record, in card codes: the knocker ("MP", "MO", null
// for a draw), both final hands in hand-list order, the knock's discard (null for none), both
// players' melds as laid out (empty for a draw), every laid-off card in the order laid off, both
// deadwood counts after the lay-off, the result, bonus and score, the hand's moves and the
// captions they gave.
nlohmann::json dumpHand(const gameManagerScript& manager);

}  // namespace game

#pragma once
// The moves of a hand in the order they happened, for the state dump and the tests: who did what,
// with which card and pile, and, for each decision of the opponent, what it decided from.

#include <optional>
#include <string>
#include <vector>

namespace game {

struct MoveEvent {
  double t = 0.0;    // game time, seconds
  std::string who;   // "MP" or "MO"
  std::string what;  // "pass", "take", "draw", "discard", "knock" or "draw-ending"
  int card = -1;     // card reference, -1 when the event has none
  std::string pile;  // "stock" or "discard"; empty when the event has none
  // A draw the turn forced rather than chose: the opponent's forced draws, the automatic draw.
  bool forced = false;

  // An opponent decision: its hand (card references, in hand-list order before the decision) and
  // the two pile tops it saw (-1 for an empty pile).
  std::optional<std::vector<int>> hand;
  int stockTop = -1;
  int discardTop = -1;
  // An opponent discard: its decision number, and whether it was the level's own random discard.
  std::optional<int> currentRound;
  std::optional<bool> random;
};

struct MoveLog {
  std::vector<MoveEvent> events;

  void record(MoveEvent event) { events.push_back(std::move(event)); }
};

}  // namespace game

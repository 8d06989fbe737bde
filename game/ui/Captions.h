#pragma once
// The captions of the opponent's moves beside its portrait: a short line for each move ("Took 9♣",
// "Drew from the stock", "Discarded 7♥", "Passed", "Knocked"), a card named as its corner shows it.
// The newest holds until the opponent's next move; the one before it stays, smaller, under it. The
// texts follow from the hand's move log alone, so the hand's record lists them too. Drawing only.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {
class TextLabel;
}

namespace game {

class gameManagerScript;
struct MoveEvent;

// A card as its corner shows it: "A♠", "10♥", "Q♦".
std::string cardName(int faceNumber);

// The caption of events[index], empty when it has none: the main player's moves, the draw that
// ends a hand, and the discard that goes with the opponent's knock (the knock says it).
std::string captionOf(const gameManagerScript& manager, const std::vector<MoveEvent>& events,
                      std::size_t index);

struct Caption {
  double t = 0.0;  // game time of the move, when its caption shows
  std::string text;
};
// Every caption of the hand so far, oldest first.
std::vector<Caption> captionsOf(const gameManagerScript& manager);

class OpponentCaptions final : public platform::Component {
 public:
  OpponentCaptions(platform::TextLabel& newest, platform::TextLabel& before)
      : newest(newest), before(before) {}

  void onSceneStart() override;
  // Reads the moves logged since the last frame; a frame without one changes nothing.
  void onUpdate() override;

 private:
  gameManagerScript* manager = nullptr;
  platform::TextLabel& newest;
  platform::TextLabel& before;
  std::size_t movesRead = 0;
};

}  // namespace game

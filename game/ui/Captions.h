#pragma once
// The captions of the opponent's moves beside its portrait: a short line for each move ("Took 9♣",
// "Drew from the stock", "Discarded 7♥", "Passed", "Knocked"), a card named as its corner shows it.
// The newest holds until the opponent's next move; the one before it stays, smaller, under it. A
// discard is logged with the draw before it, in one frame, so its caption waits until the card
// leaves the hand. The texts follow from the hand's move log alone, so the hand's record lists
// them too (at the time of the move). Drawing only.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {
class SceneObject;
class TextLabel;
}  // namespace platform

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
  // Reads the moves logged since the last frame, and shows a waiting discard once its card moves.
  void onUpdate() override;

 private:
  void show(std::string text);

  gameManagerScript* manager = nullptr;
  platform::TextLabel& newest;
  platform::TextLabel& before;
  std::size_t movesRead = 0;
  // A discard's caption waiting for its card to leave where it stood when the move was logged.
  std::string waiting;
  const platform::SceneObject* waitingCard = nullptr;
  platform::Vec3 waitingFrom;
};

}  // namespace game

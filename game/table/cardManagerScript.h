#pragma once
// The component on every card's scene object: it ties the object back to its card record and
// decides what a touch on the card means (turn/TouchInput.cpp).

#include <cstdint>

#include "platform/scene/Component.h"

namespace game {

class gameManagerScript;

class cardManagerScript : public platform::Component {
 public:
  // Found through the scene object "GameManager" when the card is set up.
  game::gameManagerScript* gameManagerScript = nullptr;
  // Written once all 52 cards exist.
  std::int32_t cardRef = -1;

  // A card's scene start runs as soon as the card is created from the template.
  void onSceneStart() override;

  // A press began on this card: a draw, a discard or only a hint, by the turn state and the place
  // the card lies on.
  void ToDoOnMouseDown();
  int GetSpotTypeOnWhichTheCardRefIs() const;
  // Dragging and releasing a card do nothing.
  void ToDoOnMouseDrag() {}
  void ToDoOnMouseUp() {}
};

}  // namespace game

#pragma once
// The component on every card's scene object: it ties the object back to its card record and,
// later, forwards touches to the game manager.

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
};

}  // namespace game

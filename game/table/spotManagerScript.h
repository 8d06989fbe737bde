#pragma once
// The component on every spot's scene object. It only carries the spot's index; the game reaches
// spots through the manager's list of spots, never through this.

#include <cstdint>

#include "platform/scene/Component.h"

namespace game {

class spotManagerScript : public platform::Component {
 public:
  std::int32_t spotRef = -1;
};

}  // namespace game

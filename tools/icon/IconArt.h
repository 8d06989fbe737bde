#pragma once
// The program's icon: two fanned cards, a card back and the ace of spades, on a tile of the
// table's felt. Drawn by the game's own art at any size; small sizes get plain cards (a white
// card with one large pip, a blue back with its frame) that stay readable at 16 px, larger ones
// the game's own card pictures.

#include "platform/render/Picture.h"

namespace icon {

inline constexpr int kMinIconSize = 8;
inline constexpr int kMaxIconSize = 2048;

struct IconStyle {
  // Felt over the whole square and the cards inside its middle 80 %, for launchers that cut
  // their own shape out of the picture (a web app's "maskable" icon). Otherwise a rounded tile
  // with transparent corners.
  bool fullBleed = false;
};

// A size x size picture named "icon"; size from kMinIconSize to kMaxIconSize.
platform::Picture drawIcon(int size, IconStyle style = {});

}  // namespace icon

#include "content/scene/Menus.h"
#include "content/scene/UiPieces.h"

namespace content {

namespace {

using platform::Vec2;

// Right of the meld rows, which end less than 270 units right of the centre, each word on its
// player's side of the centre line, towards that player's meld row (the rows are centred 80 units
// above and below it). Nearer the centre line than the rows: on the widest screen (2340 x 1080)
// the hand rows' inner edges come within 92 units of it and the deadwood captions within 85. The
// sort button shares the place, but every hand end hides it first.
constexpr Vec2 kRightMiddle{1.0f, 0.5f};
constexpr float kFromRightEdge = -116.0f;
constexpr float kFromCentreLine = 62.0f;
constexpr Vec2 kWordSize{220.0f, 36.0f};

}  // namespace

Congratulations buildCongratulations(platform::Engine& engine, platform::SceneObject& canvas) {
  Congratulations words;
  words.opponent = &addLabel(engine, canvas, "congratsMOText", "", kRightMiddle,
                             {kFromRightEdge, kFromCentreLine}, kWordSize, 28.0f, kGold, true);
  words.mainPlayer = &addLabel(engine, canvas, "congratsMPText", "", kRightMiddle,
                               {kFromRightEdge, -kFromCentreLine}, kWordSize, 28.0f, kGold, true);
  return words;
}

}  // namespace content

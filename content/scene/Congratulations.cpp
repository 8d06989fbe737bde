#include "content/scene/Menus.h"
#include "content/scene/UiPieces.h"

namespace content {

namespace {

using platform::Vec2;

// Right of the meld rows, which end less than 270 units right of the centre, each word level with
// its player's row: the rows are centred one world unit (80 units) above and below the centre line
// on every screen, so a word reads with the cards of its player's half of the table. A little
// nearer the centre line than that, as the hand rows' inner edges come within 92 units of it on
// the widest screen (2340 x 1080), where the deadwood captions stand more than 100 units away. The
// sort button shares the place, but every hand end hides it first.
constexpr Vec2 kRightMiddle{1.0f, 0.5f};
constexpr float kFromRightEdge = -116.0f;
constexpr float kFromCentreLine = 72.0f;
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

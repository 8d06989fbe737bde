#include "content/scene/Menus.h"
#include "content/scene/UiPieces.h"

namespace content {

namespace {

using platform::Vec2;

// Right of the meld rows, which end less than 270 units right of the centre, and between the
// deadwood captions, which stand more than 80 units above and below the centre line on the
// widest screen. The sort button shares the place, but every hand end hides it first.
constexpr Vec2 kRightMiddle{1.0f, 0.5f};
constexpr float kFromRightEdge = -116.0f;
constexpr float kFromCentreLine = 40.0f;
constexpr Vec2 kWordSize{220.0f, 40.0f};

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

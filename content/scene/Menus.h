#pragma once
// The end of a hand on screen: the congratulation words beside the meld rows, the hand-score menu,
// the winning menu, the dimming image behind every pop-up, and the button that reopens a closed
// hand-score menu with the veil behind it. Each piece is built by one function returning what the
// game manager binds; buildMenus puts them on their canvases and binds them.
//
// The pop-ups live on a canvas of their own, "menuCanvas", which fits its reference size into the
// screen whatever its shape: the whole menu is always on screen and as large as it can be, so it
// reads as well on an upright phone as on a wide one. Pop-ups rest at (0, 0) of that canvas and
// slide in from (800, 0) and out to (-800, 0) in its units, or from and to just outside the screen
// where those points would leave part of a pop-up in view (wider than about 1.85:1).

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"

namespace platform {
class Image;
class TextLabel;
}  // namespace platform

namespace game {
class gameManagerScript;
}

namespace content {

struct Assets;

// The menu canvas's reference size, which the pop-ups (600 x 440) fit with a margin.
inline constexpr platform::Vec2 kMenuCanvasReference{760.0f, 540.0f};
inline constexpr platform::Vec2 kPopUpSize{600.0f, 440.0f};

// Matches the canvas's width on screens narrower than its reference shape and its height on wider
// ones, every frame, so a resized window keeps the fit.
class CanvasFit final : public platform::Component {
 public:
  void onSceneStart() override { fit(); }
  void onUpdate() override { fit(); }

 private:
  void fit();
};

// On the table's canvas, right of the meld rows, each word level with its player's row: the
// opponent's in the upper half of the table, the main player's in the lower. Both start empty.
struct Congratulations {
  platform::TextLabel* mainPlayer = nullptr;
  platform::TextLabel* opponent = nullptr;
};
Congratulations buildCongratulations(platform::Engine& engine, platform::SceneObject& canvas);

// The hand's result: the headline, the two deadwood rows (the main player's under the fixed
// caption "You", the opponent's under its name), the bonus row, the winner line with the hand
// score and under it the match totals; the close, review and continue buttons. Inactive.
struct HandScoreMenu {
  platform::SceneObject* menu = nullptr;
  std::array<platform::TextLabel*, 4> captions{};
  std::array<platform::TextLabel*, 4> points{};
  platform::TextLabel* matchTotals = nullptr;
  platform::SceneObject* closeButton = nullptr;
  platform::SceneObject* reviewButton = nullptr;
  platform::SceneObject* continueButton = nullptr;
};
HandScoreMenu buildHandScoreMenu(platform::Engine& engine, platform::SceneObject& canvas,
                                 const Assets& assets);

// The match's end: the headline, the two totals in their frames under "You" and the opponent's
// name, and the one button, NEW MATCH. Inactive.
struct WinningMenu {
  platform::SceneObject* menu = nullptr;
  std::array<platform::TextLabel*, 2> texts{};
  std::array<platform::TextLabel*, 2> scores{};
  platform::Image* frameMP = nullptr;
  platform::Image* frameMO = nullptr;
  platform::SceneObject* newMatchButton = nullptr;
};
WinningMenu buildWinningMenu(platform::Engine& engine, platform::SceneObject& canvas,
                             const Assets& assets);

// The hand review, opened from the hand-score menu: the title, the review's text and CLOSE, which
// goes back to the hand-score menu. Inactive.
struct HandReviewMenu {
  platform::SceneObject* menu = nullptr;
  platform::TextLabel* body = nullptr;
  platform::SceneObject* closeButton = nullptr;
};
HandReviewMenu buildHandReviewMenu(platform::Engine& engine, platform::SceneObject& canvas,
                                   const Assets& assets);

// The full-screen dimming image, transparent black and inactive: the pop-ups' fades set its
// opacity.
platform::SceneObject& buildMenuBackground(platform::Engine& engine, platform::SceneObject& canvas);

// On a canvas laid out like the table's: a light veil over the finished table, which takes the
// presses meant for it, and over it the button that opens the hand-score menu again, in the left
// column between the two portraits. Both inactive.
struct ReopenHandScoreMenu {
  platform::SceneObject* background = nullptr;
  platform::SceneObject* button = nullptr;
};
ReopenHandScoreMenu buildReopenHandScoreMenu(platform::Engine& engine,
                                             platform::SceneObject& canvas, const Assets& assets);

// The canvases "handEndCanvas" (over the table's) and "menuCanvas" (over both) with the pieces
// above, bound to the manager's fields and its button operations.
void buildMenus(platform::Engine& engine, const Assets& assets, game::gameManagerScript& manager);

}  // namespace content

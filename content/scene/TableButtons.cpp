#include "content/scene/TableButtons.h"

#include <array>

#include "content/Assets.h"
#include "content/scene/UiPieces.h"
#include "platform/ui/Canvas.h"

namespace content {

namespace {

using platform::SceneObject;
using platform::Vec2;

constexpr Vec2 kRightMiddle{1.0f, 0.5f};

// On a canvas laid out like the table's, in the column right of the hand rows: a row of eleven
// cards ends 872 units from the left edge on every screen shape, and no card flies further right,
// so the column from 880 units on is never crossed by a card. Lying, the buttons stand in pairs in
// its top and bottom corners, clear of the deadwood counts (86 units and more from the edges).
// Upright, they stand in the right part of the screen above the centre, larger to read on the
// narrow screen: there only the flights to and from the opponent's last spot come near, and those
// pass above them.
constexpr Vec2 kLyingSize{136.0f, 34.0f};
constexpr float kLyingFont = 15.0f;
constexpr float kLyingX = -76.0f;
constexpr float kLyingFromEdge = 23.0f;
constexpr float kLyingStep = 40.0f;

constexpr Vec2 kUprightSize{190.0f, 56.0f};
constexpr float kUprightFont = 24.0f;
constexpr float kUprightX = -103.0f;
// The lowest button's centre lies this far above the screen's centre, over the hand's end words.
constexpr float kUprightLowest = 108.0f;
constexpr float kUprightStep = 66.0f;

class TableButtonsLayout final : public platform::Component {
 public:
  explicit TableButtonsLayout(std::array<SceneObject*, 4> buttons) : buttons(buttons) {}
  // A scene keeps the screen it was built for (a resized window takes effect with the next scene),
  // so the buttons are placed once, at its start.
  void onSceneStart() override { place(); }

 private:
  void place() {
    const platform::Engine& e = engine();
    // Upright means 5:4 or taller: on a squarer screen the flights to the opponent's last spot
    // would pass the upright column, and the corners hold the buttons there anyway.
    const bool upright = 4 * e.screenHeight() >= 5 * e.screenWidth();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      auto& rect = *buttons[i]->getComponent<platform::RectTransform>();
      auto& caption = *buttons[i]->children().front()->getComponent<platform::TextLabel>();
      if (upright) {
        rect.anchorMin = rect.anchorMax = kRightMiddle;
        rect.anchoredPosition = {kUprightX,
                                 kUprightLowest + kUprightStep * static_cast<float>(3 - i)};
        rect.sizeDelta = kUprightSize;
        caption.fontSize = kUprightFont;
      } else {
        // New game and settings from the top corner down, statistics and store from the bottom
        // corner up, the store in the corner.
        const bool top = i < 2;
        const float fromEdge = kLyingFromEdge + kLyingStep * static_cast<float>(top ? i : 3 - i);
        rect.anchorMin = rect.anchorMax = top ? kTopRight : kBottomRight;
        rect.anchoredPosition = {kLyingX, top ? -fromEdge : fromEdge};
        rect.sizeDelta = kLyingSize;
        caption.fontSize = kLyingFont;
      }
    }
  }

  std::array<SceneObject*, 4> buttons;
};

}  // namespace

TableButtons buildTableButtons(platform::Engine& engine, SceneObject& canvas,
                               const Assets& assets) {
  TableButtons built;
  built.newGameButton =
      &addButton(engine, canvas, "newGameButton", assets, {}, kLyingSize, "NEW GAME", kLyingFont);
  built.settingsButton =
      &addButton(engine, canvas, "settingsButton", assets, {}, kLyingSize, "SETTINGS", kLyingFont);
  built.statisticsButton =
      &addButton(engine, canvas, "statisticsButton", assets, {}, kLyingSize, "STATS", kLyingFont);
  built.storeButton =
      &addButton(engine, canvas, "storeButton", assets, {}, kLyingSize, "STORE", kLyingFont);
  canvas.addComponent<TableButtonsLayout>(std::array<SceneObject*, 4>{
      built.newGameButton, built.settingsButton, built.statisticsButton, built.storeButton});
  return built;
}

}  // namespace content

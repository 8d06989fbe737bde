#include "content/scene/TableButtons.h"

#include <array>

#include "content/Assets.h"
#include "content/scene/UiPieces.h"
#include "platform/ui/Canvas.h"

namespace content {

namespace {

using platform::SceneObject;
using platform::Vec2;

// On a canvas laid out like the table's, right of the two hand rows, which end 808 units from the
// left edge on every screen shape. Lying, the short screen leaves only the strips above the
// deadwood counts: two buttons in the top corner, two in the bottom one. Upright, the column is
// free from below the opponent's deadwood down to the sort button, and the buttons stand in it
// large enough to read on the narrow screen.
constexpr Vec2 kLyingSize{96.0f, 40.0f};
constexpr float kLyingFont = 15.0f;
constexpr float kLyingFromEdge = 26.0f;
constexpr std::array<float, 2> kLyingX{-160.0f, -56.0f};

constexpr Vec2 kUprightSize{190.0f, 56.0f};
constexpr float kUprightFont = 24.0f;
constexpr float kUprightX = -103.0f;
constexpr float kUprightFirst = -200.0f;
constexpr float kUprightStep = -66.0f;

class TableButtonsLayout final : public platform::Component {
 public:
  explicit TableButtonsLayout(std::array<SceneObject*, 4> buttons) : buttons(buttons) {}
  // A scene keeps the screen it was built for (a resized window takes effect with the next scene),
  // so the buttons are placed once, at its start.
  void onSceneStart() override { place(); }

 private:
  void place() {
    const platform::Engine& e = engine();
    const bool upright = e.screenWidth() < e.screenHeight();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      auto& rect = *buttons[i]->getComponent<platform::RectTransform>();
      auto& caption = *buttons[i]->children().front()->getComponent<platform::TextLabel>();
      if (upright) {
        rect.anchorMin = rect.anchorMax = kTopRight;
        rect.anchoredPosition = {kUprightX, kUprightFirst + kUprightStep * static_cast<float>(i)};
        rect.sizeDelta = kUprightSize;
        caption.fontSize = kUprightFont;
      } else {
        rect.anchorMin = rect.anchorMax = i < 2 ? kTopRight : kBottomRight;
        rect.anchoredPosition = {kLyingX[i % 2], i < 2 ? -kLyingFromEdge : kLyingFromEdge};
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

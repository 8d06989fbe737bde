#include "content/scene/Menus.h"
#include "content/scene/UiPieces.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content {

namespace {

// The middle of the left column, between the two portraits' corners: free on every screen shape,
// since the corners stand at most 210 units from their edges and the shortest canvas is 472
// units high. The meld rows begin 112 units from the left edge, but none lies within 24 units of
// the centre line, so the button reaches between them, wide enough for room at its ends.
constexpr platform::Vec2 kLeftMiddle{0.0f, 0.5f};
constexpr platform::Vec2 kButtonPlace{66.0f, 0.0f};
constexpr platform::Vec2 kButtonSize{120.0f, 40.0f};

}  // namespace

ReopenHandScoreMenu buildReopenHandScoreMenu(platform::Engine& engine,
                                             platform::SceneObject& canvas, const Assets& assets) {
  ReopenHandScoreMenu built;
  platform::SceneObject& veil = engine.createObject("backgroundHandScoreMenu", &canvas);
  veil.addComponent<platform::RectTransform>().stretchToParent();
  veil.addComponent<platform::Image>(nullptr, platform::Color{0.0f, 0.0f, 0.0f, 0.2f});
  veil.setActive(false);
  built.background = &veil;

  platform::SceneObject& button = addButton(engine, canvas, "ReopenHandScoreMenuButton", assets,
                                            kButtonPlace, kButtonSize, "SCORE");
  auto& rect = *button.getComponent<platform::RectTransform>();
  rect.anchorMin = rect.anchorMax = kLeftMiddle;
  button.setActive(false);
  built.button = &button;
  return built;
}

}  // namespace content

#include "content/scene/NewGameMenu.h"

#include <string>

#include "content/Assets.h"
#include "content/scene/Menus.h"
#include "content/scene/UiPieces.h"
#include "game/turn/PressTargets.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using platform::Vec2;

constexpr Vec2 kStarSize{48.0f, 48.0f};
constexpr float kStarsY = 6.0f;
constexpr float kStarGap = 58.0f;
constexpr Vec2 kArrowSize{80.0f, 64.0f};
constexpr float kArrowX = 230.0f;

}  // namespace

NewGameMenu buildNewGameMenu(platform::Engine& engine, platform::SceneObject& canvas,
                             const Assets& assets) {
  NewGameMenu built;
  platform::Image& panel =
      addImage(engine, canvas, "newGameMenu", &assets.art.panel, kCentre, {}, kPopUpSize);
  panel.raycastTarget = true;
  platform::SceneObject& menu = panel.object();
  built.menu = &menu;

  addLabel(engine, menu, "newGameMenuTitle", "NEW GAME", kCentre, {0.0f, 170.0f}, {560.0f, 52.0f},
           40.0f, kInk, true);
  platform::TextLabel& choose =
      addLabel(engine, menu, "newGameMenuChoose", "Choose your opponent", kCentre, {0.0f, 128.0f},
               {400.0f, 30.0f}, 20.0f, kInk, true);
  choose.color.a = 0.7f;
  built.name = &addLabel(engine, menu, "opponentNameText", "", kCentre, {0.0f, 80.0f},
                         {340.0f, 48.0f}, 38.0f, kInk, true);
  // The selection's stars, centred on their row.
  for (std::size_t i = 0; i < built.stars.size(); ++i) {
    const float x = (static_cast<float>(i) - 1.0f) * kStarGap;
    built.stars[i] = &addImage(engine, menu, "starNewGameMenu" + std::to_string(i),
                               &assets.art.star, kCentre, {x, kStarsY}, kStarSize)
                          .object();
  }
  // The caption ends and the number starts 5 units either side of the centre.
  addLabel(engine, menu, "newGameMenuLevelCaption", "Level", kCentre, {-55.0f, -52.0f},
           {100.0f, 36.0f}, 26.0f, kInk, false, platform::HorizontalAlign::Right);
  built.level = &addLabel(engine, menu, "opponentLevelText", "", kCentre, {35.0f, -52.0f},
                          {60.0f, 36.0f}, 28.0f, kInk, true, platform::HorizontalAlign::Left);

  built.previousButton = &addButton(engine, menu, "previousOpponentButton", assets,
                                    {-kArrowX, 60.0f}, kArrowSize, "<", 36.0f);
  built.nextButton = &addButton(engine, menu, "nextOpponentButton", assets, {kArrowX, 60.0f},
                                kArrowSize, ">", 36.0f);
  built.closeButton = &addButton(engine, menu, "newGameMenuCloseButton", assets, {-145.0f, -160.0f},
                                 {200.0f, 60.0f}, "CLOSE");
  built.startButton = &addButton(engine, menu, "newGameMenuStartButton", assets, {145.0f, -160.0f},
                                 {220.0f, 60.0f}, "START");
  built.startButton->addComponent<game::MainAction>();
  menu.setActive(false);
  return built;
}

}  // namespace content

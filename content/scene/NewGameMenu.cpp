/*
 * Lays out the pop-up in which the player picks an opponent, and returns pointers to the parts
 * that change or can be pressed. Nothing is connected here: the portrait, name and level start
 * blank, and buildMenus hands them to the game manager and adds the button handlers. Positions are
 * offsets from the panel's centre, with y growing upwards.
 */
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

// From the top: the title and its line, then the selection (portrait, name, stars, level) between
// the arrows, then the buttons.
constexpr Vec2 kPortraitSize{96.0f, 96.0f};
// The panel reaches 220 units above and below its centre. The portrait covers 10 to 106, the name
// -38 to 6, the stars -78 to -42 and the level -116 to -84, which leaves room above the buttons,
// whose tops are at -130. Moving one row means checking its neighbours.
constexpr float kPortraitY = 58.0f;
constexpr float kNameY = -16.0f;
constexpr Vec2 kStarSize{36.0f, 36.0f};
constexpr float kStarsY = -60.0f;
constexpr float kStarGap = 44.0f;
constexpr float kLevelY = -100.0f;
constexpr Vec2 kArrowSize{80.0f, 64.0f};
constexpr float kArrowX = 230.0f;
constexpr float kArrowY = 30.0f;

}  // namespace

NewGameMenu buildNewGameMenu(platform::Engine& engine, platform::SceneObject& canvas,
                             const Assets& assets) {
  NewGameMenu built;
  platform::Image& panel =
      addImage(engine, canvas, "newGameMenu", &assets.art.panel, kCentre, {}, kPopUpSize);
  // The panel takes presses that miss its buttons, so they do not reach what lies under it.
  panel.raycastTarget = true;
  platform::SceneObject& menu = panel.object();
  built.menu = &menu;

  addLabel(engine, menu, "newGameMenuTitle", "NEW GAME", kCentre, {0.0f, 170.0f}, {560.0f, 52.0f},
           40.0f, kInk, true);
  platform::TextLabel& choose =
      addLabel(engine, menu, "newGameMenuChoose", "Choose your opponent", kCentre, {0.0f, 128.0f},
               {400.0f, 30.0f}, 20.0f, kInk, true);
  choose.color.a = 0.7f;
  built.portrait = &addImage(engine, menu, "opponentImageNewGameMenu", nullptr, kCentre,
                             {0.0f, kPortraitY}, kPortraitSize);
  built.name = &addLabel(engine, menu, "opponentNameText", "", kCentre, {0.0f, kNameY},
                         {340.0f, 44.0f}, 34.0f, kInk, true);
  // Three places centred on their row, each with its star over it: the selection's stars fill the
  // first places and leave the others empty.
  for (std::size_t i = 0; i < built.stars.size(); ++i) {
    // The middle place has index 1 and sits at 0, so the three stand at -44, 0 and 44, with 8
    // units between stars 36 wide. Another number of stars would need another offset.
    const float x = (static_cast<float>(i) - 1.0f) * kStarGap;
    platform::SceneObject& place =
        addImage(engine, menu, "newGameMenuStarPlace" + std::to_string(i), &assets.art.starPlace,
                 kCentre, {x, kStarsY}, kStarSize)
            .object();
    // The star is a child of its place, so a zero offset centres it there. The array keeps the
    // star and not the place: switching a star off leaves its empty place in view.
    built.stars[i] = &addImage(engine, place, "starNewGameMenu" + std::to_string(i),
                               &assets.art.star, kCentre, {}, kStarSize)
                          .object();
  }
  // The caption ends and the number starts 5 units either side of the centre.
  addLabel(engine, menu, "newGameMenuLevelCaption", "Level", kCentre, {-55.0f, kLevelY},
           {100.0f, 32.0f}, 24.0f, kInk, false, platform::HorizontalAlign::Right);
  built.level = &addLabel(engine, menu, "opponentLevelText", "", kCentre, {35.0f, kLevelY},
                          {60.0f, 32.0f}, 26.0f, kInk, true, platform::HorizontalAlign::Left);

  built.previousButton = &addButton(engine, menu, "previousOpponentButton", assets,
                                    {-kArrowX, kArrowY}, kArrowSize, "<", 36.0f);
  built.nextButton = &addButton(engine, menu, "nextOpponentButton", assets, {kArrowX, kArrowY},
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

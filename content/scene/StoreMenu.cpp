/*
 * Builds the store panel as one image with its title, labels and buttons as children, so that
 * switching the panel switches them all. The returned struct holds the panel and its three
 * buttons; no click action is attached here.
 */
#include "content/scene/StoreMenu.h"

#include "content/Assets.h"
#include "content/scene/Menus.h"
#include "content/scene/UiPieces.h"
#include "platform/ui/Image.h"

namespace content {

StoreMenu buildStoreMenu(platform::Engine& engine, platform::SceneObject& canvas,
                         const Assets& assets) {
  StoreMenu built;
  platform::Image& panel =
      addImage(engine, canvas, "storeMenu", &assets.art.panel, kCentre, {}, kPopUpSize);
  // addImage turns this off, so the panel turns it back on to be hit by the pointer itself.
  panel.raycastTarget = true;
  platform::SceneObject& menu = panel.object();
  built.menu = &menu;

  addLabel(engine, menu, "storeMenuTitle", "STORE", kCentre, {0.0f, 170.0f}, {560.0f, 52.0f}, 40.0f,
           kInk, true);
  // Each caption sits just above its button: this one spans 88 to 120, the button below it 26 to
  // 86.
  platform::TextLabel& more =
      addLabel(engine, menu, "storeMenuMoreGamesText", "More card games from us", kCentre,
               {0.0f, 104.0f}, {480.0f, 32.0f}, 22.0f, kInk);
  more.color.a = 0.8f;
  built.moreGamesButton = &addButton(engine, menu, "moreGamesButton", assets, {0.0f, 56.0f},
                                     {300.0f, 60.0f}, "MORE GAMES");
  platform::TextLabel& rate =
      addLabel(engine, menu, "storeMenuRateText", "Enjoying the game? Rate it", kCentre,
               {0.0f, -16.0f}, {480.0f, 32.0f}, 22.0f, kInk);
  rate.color.a = 0.8f;
  built.rateButton = &addButton(engine, menu, "rateGameButton", assets, {0.0f, -64.0f},
                                {300.0f, 60.0f}, "RATE US");
  built.closeButton = &addButton(engine, menu, "storeMenuCloseButton", assets, {0.0f, -160.0f},
                                 {200.0f, 60.0f}, "CLOSE");
  // The panel starts hidden, so opening it means activating this object.
  menu.setActive(false);
  return built;
}

}  // namespace content

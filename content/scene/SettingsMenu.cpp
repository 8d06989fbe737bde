#include "content/scene/SettingsMenu.h"

#include <string>

#include "content/Assets.h"
#include "content/scene/Menus.h"
#include "content/scene/UiPieces.h"
#include "game/audio/SettingMenu.h"
#include "game/gameManagerScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using platform::Vec2;

// The switch pictures are 160 x 80; on the panel at half size.
constexpr Vec2 kSwitchSize{120.0f, 60.0f};
constexpr float kCaptionX = -80.0f;
constexpr float kSwitchX = 150.0f;

// A caption on the left and the switch on the right; the switch starts as on, its real state is
// set when the panel first opens.
platform::Image& addSwitchRow(platform::Engine& engine, platform::SceneObject& menu,
                              const Assets& assets, const std::string& name,
                              const std::string& caption, float y) {
  addLabel(engine, menu, name + "Caption", caption, kCentre, {kCaptionX, y}, {300.0f, 40.0f}, 28.0f,
           kInk, true, platform::HorizontalAlign::Left);
  platform::Image& image =
      addImage(engine, menu, name, &assets.art.switchOn, kCentre, {kSwitchX, y}, kSwitchSize);
  image.raycastTarget = true;
  image.object().addComponent<platform::Button>();
  return image;
}

void onClick(platform::SceneObject& button, std::function<void()> action) {
  button.getComponent<platform::Button>()->onClick.addListener(std::move(action));
}

}  // namespace

SettingsMenu buildSettingsMenu(platform::Engine& engine, platform::SceneObject& canvas,
                               const Assets& assets) {
  SettingsMenu built;
  platform::Image& panel =
      addImage(engine, canvas, "settingMenu", &assets.art.panel, kCentre, {}, kPopUpSize);
  panel.raycastTarget = true;
  platform::SceneObject& menu = panel.object();
  built.menu = &menu;

  addLabel(engine, menu, "settingMenuTitle", "SETTINGS", kCentre, {0.0f, 170.0f}, {560.0f, 52.0f},
           40.0f, kInk, true);
  built.soundSwitchImage =
      &addSwitchRow(engine, menu, assets, "soundSwitchImage", "Sound effects", 84.0f);
  built.musicSwitchImage = &addSwitchRow(engine, menu, assets, "musicSwitchImage", "Music", 4.0f);
  built.rulesButton = &addButton(engine, menu, "settingMenuRulesButton", assets, {0.0f, -80.0f},
                                 {300.0f, 60.0f}, "RULES");
  built.closeButton = &addButton(engine, menu, "settingMenuCloseButton", assets, {0.0f, -160.0f},
                                 {200.0f, 60.0f}, "CLOSE");
  menu.setActive(false);
  return built;
}

void bindSettingsMenu(const SettingsMenu& built, const Assets& assets,
                      game::gameManagerScript& manager, game::SettingMenu& settings) {
  manager.settingMenu = built.menu;
  settings.switchSprite = {&assets.art.switchOff, &assets.art.switchOn};
  settings.soundSwitchImage = built.soundSwitchImage;
  settings.musicSwitchImage = built.musicSwitchImage;
  onClick(built.soundSwitchImage->object(), [&settings] { settings.toggleSound(); });
  onClick(built.musicSwitchImage->object(), [&settings] { settings.toggleMusic(); });
  onClick(*built.rulesButton, [&manager] { manager.ButtonRulesToDo(); });
  onClick(*built.closeButton, [&manager] { manager.SettingMenuClose(); });
}

}  // namespace content

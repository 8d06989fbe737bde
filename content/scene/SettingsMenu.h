#pragma once
// The settings panel: the sound and music switches, each a picture that shows its state and flips
// it when pressed, the button that opens the rules over the panel, and close. Inactive.

#include "platform/scene/Engine.h"

namespace platform {
class Image;
}

namespace game {
class gameManagerScript;
class SettingMenu;
}  // namespace game

namespace content {

struct Assets;

struct SettingsMenu {
  platform::SceneObject* menu = nullptr;
  platform::Image* soundSwitchImage = nullptr;
  platform::Image* musicSwitchImage = nullptr;
  platform::SceneObject* rulesButton = nullptr;
  platform::SceneObject* closeButton = nullptr;
};
SettingsMenu buildSettingsMenu(platform::Engine& engine, platform::SceneObject& canvas,
                               const Assets& assets);

// The panel and its switch pictures given to the settings component, its buttons to their
// operations.
void bindSettingsMenu(const SettingsMenu& built, const Assets& assets,
                      game::gameManagerScript& manager, game::SettingMenu& settings);

}  // namespace content

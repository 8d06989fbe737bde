#include "content/scene/SettingsMenu.h"

#include <string>

#include "content/Assets.h"
#include "content/art/DeckFaces.h"
#include "content/scene/Menus.h"
#include "content/scene/TableDepth.h"
#include "content/scene/UiPieces.h"
#include "game/audio/SettingMenu.h"
#include "game/gameManagerScript.h"
#include "game/turn/HoverRaise.h"
#include "game/turn/TurnLine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace content {

namespace {

using platform::Vec2;

// The switch pictures are 160 x 80; on the panel at half that, six rows of them between the title
// and the buttons.
constexpr Vec2 kSwitchSize{80.0f, 40.0f};
constexpr float kCaptionX = -80.0f;
constexpr float kSwitchX = 150.0f;
constexpr float kFirstRowY = 120.0f;
constexpr float kRowStep = 46.0f;
constexpr float kButtonsY = -166.0f;

float rowY(int row) { return kFirstRowY - kRowStep * static_cast<float>(row); }

// A caption on the left and the switch on the right; the switch starts as on, its real state is
// set when the panel first opens (sound, music) or at scene start (the options).
platform::Image& addSwitchRow(platform::Engine& engine, platform::SceneObject& menu,
                              const Assets& assets, const std::string& name,
                              const std::string& caption, int row) {
  addLabel(engine, menu, name + "Caption", caption, kCentre, {kCaptionX, rowY(row)},
           {300.0f, 40.0f}, 24.0f, kInk, true, platform::HorizontalAlign::Left);
  platform::Image& image = addImage(engine, menu, name, &assets.art.switchOn, kCentre,
                                    {kSwitchX, rowY(row)}, kSwitchSize);
  image.raycastTarget = true;
  image.object().addComponent<platform::Button>();
  return image;
}

void onClick(platform::SceneObject& button, std::function<void()> action) {
  button.getComponent<platform::Button>()->onClick.addListener(std::move(action));
}

}  // namespace

void OptionSwitches::onSceneStart() {
  if (manager.services.preferences != nullptr) {
    current = game::readPlayerOptions(*manager.services.preferences);
  }
  showPictures();
}

void OptionSwitches::toggle(Option option) {
  bool& flag = option == FourColourDeck  ? current.fourColourDeck
               : option == LargeIndices  ? current.largeIndices
               : option == ReducedMotion ? current.reducedMotion
                                         : current.turnHints;
  flag = !flag;
  if (manager.services.preferences != nullptr) {
    game::writePlayerOptions(*manager.services.preferences, current);
  }
  showPictures();
  if (option == FourColourDeck || option == LargeIndices) {
    applyDeckOptions(manager, assets.art, current);
    return;
  }
  if (auto* line = engine().findComponent<game::TurnLine>()) {
    line->setOptions(current);
  }
  if (option == ReducedMotion) {
    if (auto* hover = engine().findComponent<game::HoverRaise>()) {
      hover->setReducedMotion(current.reducedMotion);
    }
    if (auto* depth = engine().findComponent<TableDepth>()) {
      depth->setReducedMotion(current.reducedMotion);
    }
  }
}

void OptionSwitches::showPictures() {
  const bool on[4] = {current.fourColourDeck, current.largeIndices, current.reducedMotion,
                      current.turnHints};
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (images[i] != nullptr) {
      images[i]->picture = on[i] ? &assets.art.switchOn : &assets.art.switchOff;
    }
  }
}

SettingsMenu buildSettingsMenu(platform::Engine& engine, platform::SceneObject& canvas,
                               const Assets& assets) {
  SettingsMenu built;
  platform::Image& panel =
      addImage(engine, canvas, "settingMenu", &assets.art.panel, kCentre, {}, kPopUpSize);
  panel.raycastTarget = true;
  platform::SceneObject& menu = panel.object();
  built.menu = &menu;

  addLabel(engine, menu, "settingMenuTitle", "SETTINGS", kCentre, {0.0f, 176.0f}, {560.0f, 48.0f},
           36.0f, kInk, true);
  built.soundSwitchImage =
      &addSwitchRow(engine, menu, assets, "soundSwitchImage", "Sound effects", 0);
  built.musicSwitchImage = &addSwitchRow(engine, menu, assets, "musicSwitchImage", "Music", 1);
  built.optionSwitchImages = {
      &addSwitchRow(engine, menu, assets, "fourColourDeckSwitchImage", "Four-colour deck", 2),
      &addSwitchRow(engine, menu, assets, "largeIndicesSwitchImage", "Large corner indices", 3),
      &addSwitchRow(engine, menu, assets, "reducedMotionSwitchImage", "Reduced motion", 4),
      &addSwitchRow(engine, menu, assets, "turnHintsSwitchImage", "Turn hints", 5)};
  built.rulesButton = &addButton(engine, menu, "settingMenuRulesButton", assets,
                                 {-120.0f, kButtonsY}, {220.0f, 56.0f}, "RULES");
  built.closeButton = &addButton(engine, menu, "settingMenuCloseButton", assets,
                                 {120.0f, kButtonsY}, {200.0f, 56.0f}, "CLOSE");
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
  auto& options =
      built.menu->addComponent<OptionSwitches>(assets, manager, built.optionSwitchImages);
  for (int i = 0; i < 4; ++i) {
    const auto option = static_cast<OptionSwitches::Option>(i);
    onClick(built.optionSwitchImages[i]->object(), [&options, option] { options.toggle(option); });
  }
  onClick(*built.rulesButton, [&manager] { manager.ButtonRulesToDo(); });
  onClick(*built.closeButton, [&manager] { manager.SettingMenuClose(); });
}

}  // namespace content

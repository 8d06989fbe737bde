#pragma once
// The settings panel: the sound and music switches, the player's four display options and the
// four play options, in three groups of rows: each switch a picture that shows its state and
// flips it when pressed, the game speed three segments (Relaxed, Normal, Fast) with the one in
// effect lit; the button that opens the rules over the panel, and close. Inactive.

#include <array>

#include "game/ui/PlayOptions.h"
#include "game/ui/PlayerOptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace platform {
class Image;
}

namespace game {
class gameManagerScript;
class GameSpeedClock;
class SettingMenu;
}  // namespace game

namespace content {

struct Assets;

struct SettingsMenu {
  platform::SceneObject* menu = nullptr;
  platform::Image* soundSwitchImage = nullptr;
  platform::Image* musicSwitchImage = nullptr;
  // The four-colour deck, large indices, reduced motion and the turn hints, in that order.
  std::array<platform::Image*, 4> optionSwitchImages{};
  // The game speed's segments, Relaxed, Normal and Fast, in that order.
  std::array<platform::Image*, 3> speedSegments{};
  platform::Image* discardOnReleaseSwitchImage = nullptr;
  platform::Image* resumeSwitchImage = nullptr;
  platform::Image* hintButtonSwitchImage = nullptr;
  platform::Image* expertOpponentSwitchImage = nullptr;
  platform::SceneObject* rulesButton = nullptr;
  platform::SceneObject* closeButton = nullptr;
};
SettingsMenu buildSettingsMenu(platform::Engine& engine, platform::SceneObject& canvas,
                               const Assets& assets);

// The player's display options behind the panel's four option switches: read from the store at
// scene start, and on every flip written to it at once and put into effect (the card faces, the
// raised card under the pointer, the signs' breathing, the turn line and its shake).
class OptionSwitches final : public platform::Component {
 public:
  enum Option { FourColourDeck, LargeIndices, ReducedMotion, TurnHints };

  OptionSwitches(const Assets& assets, game::gameManagerScript& manager,
                 std::array<platform::Image*, 4> images)
      : assets(assets), manager(manager), images(images) {}

  void onSceneStart() override;
  void toggle(Option option);
  const game::PlayerOptions& options() const { return current; }

 private:
  void showPictures();

  const Assets& assets;
  game::gameManagerScript& manager;
  std::array<platform::Image*, 4> images;
  game::PlayerOptions current;
};

// The play options behind the panel's last five rows: read from the store at scene start. A
// game speed segment sets the speed through the scene's game clock (stored, and in effect at
// once); the switches are stored at once and read where they act (the HINT button shows or hides
// at once, the expert comes at the next new match).
class PlaySwitches final : public platform::Component {
 public:
  PlaySwitches(const Assets& assets, platform::Preferences* preferences,
               std::array<platform::Image*, 3> speedSegments, platform::Image* discardOnRelease,
               platform::Image* resume, platform::Image* hintButton,
               platform::Image* expertOpponent)
      : assets(assets),
        preferences(preferences),
        speedSegments(speedSegments),
        discardOnRelease(discardOnRelease),
        resume(resume),
        hintButton(hintButton),
        expertOpponent(expertOpponent) {}

  void onSceneStart() override;
  void chooseSpeed(game::GameSpeed speed);
  void toggleDiscardOnRelease();
  void toggleResume();
  void toggleHintButton();
  void toggleExpertOpponent();
  const game::PlayOptions& options() const { return current; }

 private:
  void showPictures();

  const Assets& assets;
  platform::Preferences* preferences;
  std::array<platform::Image*, 3> speedSegments;
  platform::Image* discardOnRelease;
  platform::Image* resume;
  platform::Image* hintButton;
  platform::Image* expertOpponent;
  game::PlayOptions current;
};

// The panel and its switch pictures given to the settings component, its buttons to their
// operations.
void bindSettingsMenu(const SettingsMenu& built, const Assets& assets,
                      game::gameManagerScript& manager, game::SettingMenu& settings);

}  // namespace content

#pragma once
// The settings component on the scene object "MainCanvas". At creation it reads the two switches
// from the preference store (a present "noSound" or "noMusic" key turns that switch off) and finds
// the run's music player. The settings panel shows each switch with the picture of its state; a
// toggle writes the store at once, and the music switch stops or starts the music.

#include <array>

#include "platform/scene/Component.h"

namespace platform {
class Image;
class Preferences;
struct Picture;
}  // namespace platform

namespace game {

class MusicManager;

class SettingMenu : public platform::Component {
 public:
  explicit SettingMenu(platform::Preferences* preferences) : preferences(preferences) {}

  void onCreate() override;

  // Called before the settings panel opens: sets the two pictures the first time in each scene.
  void BuildSettingMenu();
  void toggleSound();
  void toggleMusic();
  void SetSoundToggle();
  void SetMusicToggle();
  void UpdateStaticBools();

  bool settingMenuBuilt = false;
  // [0] a switch that is off, [1] one that is on (scene).
  std::array<const platform::Picture*, 2> switchSprite{};
  platform::Image* soundSwitchImage = nullptr;
  platform::Image* musicSwitchImage = nullptr;
  MusicManager* musicManagerScript = nullptr;

 private:
  void SetSwitchPicture(platform::Image* image, bool on) const;

  platform::Preferences* preferences;
};

}  // namespace game

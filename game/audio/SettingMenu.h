#pragma once
// The settings component on the scene object "MainCanvas". At creation it reads the two switches
// from the preference store: a present "noSound" or "noMusic" key turns that switch off.
//
// Minimal for now: the settings panel with its two switch pictures, the toggles and the link to
// the music player are not built yet; the component only reads the switches.

#include "platform/scene/Component.h"

namespace platform {
class Preferences;
}

namespace game {

class SettingMenu : public platform::Component {
 public:
  explicit SettingMenu(platform::Preferences* preferences) : preferences(preferences) {}

  void onCreate() override;
  void UpdateStaticBools();

 private:
  platform::Preferences* preferences;
};

}  // namespace game

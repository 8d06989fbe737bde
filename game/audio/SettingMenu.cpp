#include "game/audio/SettingMenu.h"

#include "game/audio/CoreStaticData.h"
#include "platform/prefs/Preferences.h"

namespace game {

void SettingMenu::onCreate() { UpdateStaticBools(); }

// Only the presence of a key counts; a missing key means the switch is on.
void SettingMenu::UpdateStaticBools() {
  CoreStaticData::hasMusic = !preferences->hasKey("noMusic");
  CoreStaticData::hasSound = !preferences->hasKey("noSound");
}

}  // namespace game

#include "game/audio/SettingMenu.h"

#include "game/audio/CoreStaticData.h"
#include "game/audio/MusicManager.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"

namespace game {

// After a scene load the new scene's player bears the same name as the one that stays, and is
// about to remove itself; the one that stays is the one to reach.
void SettingMenu::onCreate() {
  if (platform::SceneObject* found = engine().find("MusicManager")) {
    musicManagerScript = found->getComponent<MusicManager>();
  }
  if (MusicManager::instance != nullptr && musicManagerScript != MusicManager::instance) {
    musicManagerScript = MusicManager::instance;
  }
  UpdateStaticBools();
}

// Only the presence of a key counts; a missing key means the switch is on.
void SettingMenu::UpdateStaticBools() {
  CoreStaticData::hasMusic = !preferences->hasKey("noMusic");
  CoreStaticData::hasSound = !preferences->hasKey("noSound");
}

void SettingMenu::BuildSettingMenu() {
  if (settingMenuBuilt) return;
  SetMusicToggle();
  SetSoundToggle();
  settingMenuBuilt = true;
}

void SettingMenu::toggleSound() {
  if (CoreStaticData::hasSound) {
    preferences->setInt("noSound", 1);
    CoreStaticData::hasSound = false;
  } else {
    if (preferences->hasKey("noSound")) preferences->deleteKey("noSound");
    CoreStaticData::hasSound = true;
  }
  SetSoundToggle();
}

void SettingMenu::toggleMusic() {
  if (CoreStaticData::hasMusic) {
    preferences->setInt("noMusic", 1);
    CoreStaticData::hasMusic = false;
    if (musicManagerScript != nullptr) musicManagerScript->StopMusic();
  } else {
    if (preferences->hasKey("noMusic")) preferences->deleteKey("noMusic");
    CoreStaticData::hasMusic = true;
    if (musicManagerScript != nullptr) musicManagerScript->PlayMusic();
  }
  SetMusicToggle();
}

void SettingMenu::SetSoundToggle() { SetSwitchPicture(soundSwitchImage, CoreStaticData::hasSound); }

void SettingMenu::SetMusicToggle() { SetSwitchPicture(musicSwitchImage, CoreStaticData::hasMusic); }

void SettingMenu::SetSwitchPicture(platform::Image* image, bool on) const {
  if (image != nullptr) image->picture = switchSprite[on ? 1 : 0];
}

}  // namespace game

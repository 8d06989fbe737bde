// Sound effects: every effect of the game is played once over what the manager's own audio source
// already plays, unless the sound switch is off.

#include "game/audio/CoreStaticData.h"
#include "game/gameManagerScript.h"

namespace game {

void gameManagerScript::PlaySound(const platform::AudioClipRef& sound, float soundVolume) {
  if (CoreStaticData::hasSound) {
    audioForSound->playOneShot(sound, soundVolume);
  }
}

}  // namespace game

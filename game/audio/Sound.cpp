// Sound effects: every effect of the game is played once over what the manager's own audio source
// already plays, unless the sound switch is off. Each one played joins the run's record of sounds
// under its role.

#include <algorithm>
#include <array>

#include "game/audio/CoreStaticData.h"
#include "game/audio/MusicManager.h"
#include "game/gameManagerScript.h"

namespace game {

namespace {

// Indexed as SoundClipNumbering.
constexpr std::array<const char*, SoundClipNumbering::kNumberOfSoundClips> kRoles = {
    "knock",         "card",    "deal",     "matchWon", "matchLost",
    "opponentKnock", "handWon", "handLost", "gin"};

}  // namespace

void gameManagerScript::PlaySound(const platform::AudioClipRef& sound, float soundVolume) {
  if (!CoreStaticData::hasSound) return;
  audioForSound->playOneShot(sound, soundVolume);
  if (MusicManager::instance == nullptr) return;
  const auto found = std::find(soundClips.begin(), soundClips.end(), sound);
  const auto entry = static_cast<std::size_t>(found - soundClips.begin());
  MusicManager::instance->RecordSoundPlayed(
      entry < kRoles.size() ? kRoles[entry] : (sound != nullptr ? sound->name : ""), soundVolume);
}

}  // namespace game

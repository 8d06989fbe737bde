/*
 * Keeps the play options in the preference store, one key each, flags as 0 or 1 and the speed as
 * its enum number. Reading checks each stored value by itself, so a bad one costs only its own
 * option. The match in play has a separate flag: writeMatchExpert copies the option into it, and
 * readMatchExpert reads that copy, so changing the option later leaves the match as it began.
 */
#include "game/ui/PlayOptions.h"

#include <string>

#include "game/ui/PlayerOptions.h"

namespace game {

PlayOptions readPlayOptions(const platform::Preferences& preferences) {
  const PlayOptions defaults;
  PlayOptions options;
  const int speed = preferences.getInt(std::string(kGameSpeedKey), 0);
  // The range test comes before the cast, so the enum only gets a named value: 2 gives Fast, while
  // 3 or -1 falls back to Normal.
  options.gameSpeed = speed >= 0 && speed <= 2 ? static_cast<GameSpeed>(speed) : defaults.gameSpeed;
  options.discardOnRelease =
      readStoredFlag(preferences, kDiscardOnReleaseKey, defaults.discardOnRelease);
  options.resume = readStoredFlag(preferences, kResumeKey, defaults.resume);
  options.hintButton = readStoredFlag(preferences, kHintButtonKey, defaults.hintButton);
  options.expertOpponent = readStoredFlag(preferences, kExpertOpponentKey, defaults.expertOpponent);
  return options;
}

void writeGameSpeed(platform::Preferences& preferences, GameSpeed speed) {
  preferences.setInt(std::string(kGameSpeedKey), static_cast<int>(speed));
}

void writeDiscardOnRelease(platform::Preferences& preferences, bool on) {
  preferences.setInt(std::string(kDiscardOnReleaseKey), on ? 1 : 0);
}

void writeResume(platform::Preferences& preferences, bool on) {
  preferences.setInt(std::string(kResumeKey), on ? 1 : 0);
}

void writeHintButton(platform::Preferences& preferences, bool on) {
  preferences.setInt(std::string(kHintButtonKey), on ? 1 : 0);
}

void writeExpertOpponent(platform::Preferences& preferences, bool on) {
  preferences.setInt(std::string(kExpertOpponentKey), on ? 1 : 0);
}

bool readMatchExpert(const platform::Preferences& preferences) {
  return readStoredFlag(preferences, kMatchExpertKey, false);
}

// A match against the described opponent leaves no key, so its store is as it always was.
void writeMatchExpert(platform::Preferences& preferences) {
  // Asking readPlayOptions applies its checks, so a stored option of 7 counts as off here too.
  if (readPlayOptions(preferences).expertOpponent) {
    preferences.setInt(std::string(kMatchExpertKey), 1);
  } else {
    // Removes the 1 that an earlier match may have left, which would otherwise mark the new match
    // as expert.
    preferences.deleteKey(std::string(kMatchExpertKey));
  }
}

}  // namespace game

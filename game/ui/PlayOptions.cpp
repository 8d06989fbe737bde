#include "game/ui/PlayOptions.h"

#include <string>

namespace game {

namespace {

bool readFlag(const platform::Preferences& preferences, std::string_view key, bool byDefault) {
  const int stored = preferences.getInt(std::string(key), byDefault ? 1 : 0);
  return stored == 0 || stored == 1 ? stored == 1 : byDefault;
}

}  // namespace

PlayOptions readPlayOptions(const platform::Preferences& preferences) {
  const PlayOptions defaults;
  PlayOptions options;
  const int speed = preferences.getInt(std::string(kGameSpeedKey), 0);
  options.gameSpeed = speed >= 0 && speed <= 2 ? static_cast<GameSpeed>(speed) : defaults.gameSpeed;
  options.discardOnRelease = readFlag(preferences, kDiscardOnReleaseKey, defaults.discardOnRelease);
  options.resume = readFlag(preferences, kResumeKey, defaults.resume);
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

}  // namespace game

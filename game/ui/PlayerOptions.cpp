/*
 * Maps the three display options to integers in the preference store and back. Reading and writing
 * use the same keys, and a missing key reads as off.
 */
#include "game/ui/PlayerOptions.h"

#include <string>

namespace game {

namespace {

bool readFlag(const platform::Preferences& preferences, std::string_view key) {
  return preferences.getInt(std::string(key), 0) == 1;
}

}  // namespace

PlayerOptions readPlayerOptions(const platform::Preferences& preferences) {
  return {readFlag(preferences, kFourColourDeckKey), readFlag(preferences, kLargeIndicesKey),
          readFlag(preferences, kReducedMotionKey)};
}

void writePlayerOptions(platform::Preferences& preferences, const PlayerOptions& options) {
  // Named so that it lives until the function returns and spans all three setInt calls.
  platform::Preferences::Batch batch(preferences);
  preferences.setInt(std::string(kFourColourDeckKey), options.fourColourDeck ? 1 : 0);
  preferences.setInt(std::string(kLargeIndicesKey), options.largeIndices ? 1 : 0);
  preferences.setInt(std::string(kReducedMotionKey), options.reducedMotion ? 1 : 0);
}

}  // namespace game

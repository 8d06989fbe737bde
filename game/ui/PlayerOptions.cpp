/*
 * Reads and writes the display options as 0 or 1 in the preference store. The flag reader here
 * also serves the play options, so both groups treat missing and odd values alike.
 */
#include "game/ui/PlayerOptions.h"

#include <string>

namespace game {

bool readStoredFlag(const platform::Preferences& preferences, std::string_view key,
                    bool byDefault) {
  // The default goes in as the fallback number, so a missing key passes the test below and comes
  // out as the default.
  const int stored = preferences.getInt(std::string(key), byDefault ? 1 : 0);
  return stored == 0 || stored == 1 ? stored == 1 : byDefault;
}

PlayerOptions readPlayerOptions(const platform::Preferences& preferences) {
  const PlayerOptions defaults;
  // The values are matched to the fields by position. All are bool, so a changed order in the
  // struct would still compile and mix the options up.
  return {readStoredFlag(preferences, kFourColourDeckKey, defaults.fourColourDeck),
          readStoredFlag(preferences, kLargeIndicesKey, defaults.largeIndices),
          readStoredFlag(preferences, kReducedMotionKey, defaults.reducedMotion),
          readStoredFlag(preferences, kTurnHintsKey, defaults.turnHints)};
}

void writePlayerOptions(platform::Preferences& preferences, const PlayerOptions& options) {
  // The batch lives until the function returns, so it spans all four writes.
  platform::Preferences::Batch batch(preferences);
  preferences.setInt(std::string(kFourColourDeckKey), options.fourColourDeck ? 1 : 0);
  preferences.setInt(std::string(kLargeIndicesKey), options.largeIndices ? 1 : 0);
  preferences.setInt(std::string(kReducedMotionKey), options.reducedMotion ? 1 : 0);
  preferences.setInt(std::string(kTurnHintsKey), options.turnHints ? 1 : 0);
}

}  // namespace game

#pragma once
// The player's own display options, kept in the preference store under keys of their own. All
// are off by default, so the game looks and moves as it always has until a player turns one on.
// They change only drawing: no rule, text or timing of the game depends on them.

#include <string_view>

#include "platform/prefs/Preferences.h"

namespace game {

struct PlayerOptions {
  // Clubs drawn green and diamonds blue, so the four suits differ by colour.
  bool fourColourDeck = false;
  // Larger rank and suit indices in the cards' corners.
  bool largeIndices = false;
  // No pulsing glow and no raised card under the pointer; flight times are unchanged.
  bool reducedMotion = false;

  friend bool operator==(const PlayerOptions&, const PlayerOptions&) = default;
};

inline constexpr std::string_view kFourColourDeckKey = "optionFourColourDeck";
inline constexpr std::string_view kLargeIndicesKey = "optionLargeIndices";
inline constexpr std::string_view kReducedMotionKey = "optionReducedMotion";

// A stored value other than 0 or 1 reads as off.
PlayerOptions readPlayerOptions(const platform::Preferences& preferences);
// Writes all three keys in one write of the store.
void writePlayerOptions(platform::Preferences& preferences, const PlayerOptions& options);

}  // namespace game

#pragma once
// The player's own display options, kept in the preference store under keys of their own. The
// turn hints are on by default and the others off, so the game looks and moves as it always has
// until a player turns one on. They change only drawing: no rule, text or timing of the game
// depends on them.

#include <string_view>

#include "platform/prefs/Preferences.h"

namespace game {

struct PlayerOptions {
  // Clubs drawn green and diamonds blue, so the four suits differ by colour.
  bool fourColourDeck = false;
  // Larger rank and suit indices in the cards' corners.
  bool largeIndices = false;
  // No pulsing glow, no raised card under the pointer and no shaken card; flight times are
  // unchanged.
  bool reducedMotion = false;
  // The turn line beside the main player's portrait, and the shake of a card that a touch could
  // only give a hint for.
  bool turnHints = true;

  friend bool operator==(const PlayerOptions&, const PlayerOptions&) = default;
};

inline constexpr std::string_view kFourColourDeckKey = "optionFourColourDeck";
inline constexpr std::string_view kLargeIndicesKey = "optionLargeIndices";
inline constexpr std::string_view kReducedMotionKey = "optionReducedMotion";
inline constexpr std::string_view kTurnHintsKey = "optionTurnHints";

// A flag stored under `key`: 1 on, 0 off; a missing key or any other value reads as `byDefault`.
bool readStoredFlag(const platform::Preferences& preferences, std::string_view key, bool byDefault);

// 1 is on and 0 off; a missing key, or a stored value other than 0 or 1, reads as the option's
// default.
PlayerOptions readPlayerOptions(const platform::Preferences& preferences);
// Writes all four keys in one write of the store.
void writePlayerOptions(platform::Preferences& preferences, const PlayerOptions& options);

}  // namespace game

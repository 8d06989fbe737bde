#pragma once
// The player's options for how the game is played, beside the display options: the game's pace,
// whether a card of the hand acts on release, whether an interrupted hand is resumed, whether the
// table shows the HINT button, and whether the next match is played against the expert. Each is
// kept under a key of its own and written alone, when the player changes it. At their defaults the
// game plays at its own pace, a card acts on its press, an interrupted hand is resumed, the HINT
// button is shown, and the opponent plays by its level's rule.

#include <string_view>

#include "platform/prefs/Preferences.h"

namespace game {

enum class GameSpeed { Normal = 0, Relaxed = 1, Fast = 2 };

struct PlayOptions {
  GameSpeed gameSpeed = GameSpeed::Normal;
  // The main player's card acts when the press ends, so a card can be dragged onto the pile.
  bool discardOnRelease = false;
  // A hand in progress is kept through a quit or a kill and shown again at the next start.
  bool resume = true;
  // The HINT button on the table, which asks the coach for the main player's next move.
  bool hintButton = true;
  // The next match's opponent decides by the strategy (the expert), not by its level's rule.
  bool expertOpponent = false;

  friend bool operator==(const PlayOptions&, const PlayOptions&) = default;
};

inline constexpr std::string_view kGameSpeedKey = "optionGameSpeed";
inline constexpr std::string_view kDiscardOnReleaseKey = "optionDiscardOnRelease";
inline constexpr std::string_view kResumeKey = "optionResume";
inline constexpr std::string_view kHintButtonKey = "optionHintButton";
inline constexpr std::string_view kExpertOpponentKey = "optionExpertOpponent";
// The match in play is against the expert: written with the zeroed totals of a new match from the
// option (1; no key for the described opponent), so no match mixes the two.
inline constexpr std::string_view kMatchExpertKey = "matchExpert";

// A missing key, or a stored value the option does not have (for the flags, other than 0 and 1;
// for the speed, other than 0, 1 and 2), reads as the option's default.
PlayOptions readPlayOptions(const platform::Preferences& preferences);
void writeGameSpeed(platform::Preferences& preferences, GameSpeed speed);
void writeDiscardOnRelease(platform::Preferences& preferences, bool on);
void writeResume(platform::Preferences& preferences, bool on);
void writeExpertOpponent(platform::Preferences& preferences, bool on);

// The match in play is against the expert; a missing key or a value other than 0 or 1 reads as no.
bool readMatchExpert(const platform::Preferences& preferences);
// A new match begins: its flag from the option as it stands. The caller holds the store's batch
// that zeroes the totals.
void writeMatchExpert(platform::Preferences& preferences);
void writeHintButton(platform::Preferences& preferences, bool on);

}  // namespace game

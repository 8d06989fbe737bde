#pragma once
// The values the game can have stored under its keys, handed to the preference store where it is
// opened: a value read outside its key's range is a bad value, dropped as any other.

#include <optional>
#include <string>

#include "platform/prefs/Preferences.h"

namespace game {

// The most a hand scores: the most deadwood ten cards hold with no meld (two each of the kings,
// queens, jacks, tens and nines) and big gin's bonus (bonusPoints).
inline constexpr int kMostDeadwood = 98;
inline constexpr int kMostHandScore = kMostDeadwood + 31;

// "scoreMP" from 0 to 229 and "scoreMO" from 0 to 228 (the most a match can leave: a total just
// short of ending it and the best hand), every statistics counter from 0 up, the expert's option
// and match flags 0 or 1; other keys have none.
std::optional<platform::Preferences::Range> storedValueRange(const std::string& key);

}  // namespace game

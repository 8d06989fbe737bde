#pragma once
// The sound effects of a hand and a match, in the order of the game manager's soundClips.

#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {

// Index of each effect in soundClips.
enum class SoundEffect {
  Knock = 0,          // the player knocks
  Card = 1,           // one of the player's cards starts to fly
  Deal = 2,           // a card is dealt at the start of the hand
  MatchWon = 3,       // the winning menu opens on the player's win
  MatchLost = 4,      // the winning menu opens on the opponent's win
  OpponentKnock = 5,  // the opponent knocks
  HandWon = 6,        // the hand-score menu opens on a hand the player won, not the match's last
  HandLost = 7,       // likewise on a hand the opponent won
  Gin = 8,            // likewise on the player's gin or big gin
};

inline constexpr int kSoundEffectCount = 9;

// Mono clips at 44.1 kHz, indexed by SoundEffect. The same on every call.
std::vector<platform::AudioClip> buildSoundEffects();

}  // namespace content

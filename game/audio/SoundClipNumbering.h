#pragma once
// The entries of the game manager's `soundClips`; the scene gives the effects in this order. All
// play at the same volume.

namespace game {

struct SoundClipNumbering {
  static constexpr int kKnock = 0;           // the main player knocks
  static constexpr int kMainPlayerCard = 1;  // a flight of the main player's card starts
  static constexpr int kDealing = 2;         // a card flight starts during the deal
  static constexpr int kMatchWon = 3;        // the winning menu opens on the main player's win
  static constexpr int kMatchLost = 4;       // the winning menu opens on the opponent's win
  static constexpr int kOpponentKnock = 5;   // the opponent knocks
  // The stings of a hand's end, as its hand-score menu opens; none on the hand that ends the
  // match, whose winning menu has its own sound.
  static constexpr int kHandWon = 6;   // the main player won the hand
  static constexpr int kHandLost = 7;  // the opponent won it
  static constexpr int kGin = 8;       // the main player won it with gin or big gin
  static constexpr int kNumberOfSoundClips = 9;

  static constexpr float kVolume = 0.1f;
};

}  // namespace game

#pragma once
// The values of the turn state `gameStatus`; no other value is ever stored. When a hand ends the
// state keeps its last value and `handIsFinished` stops the play.

namespace game {

struct GameStatus {
  // The main player was offered the first card and both players passed: the main player must draw
  // from the stock pile (automatically after a wait unless they touch it first).
  static constexpr int kMainPlayerMustDrawFromStock = -1;
  // The first face-up card is on offer.
  static constexpr int kFirstCardOffer = 0;
  static constexpr int kMainPlayerDraws = 1;
  // The main button may offer a knock.
  static constexpr int kMainPlayerDiscards = 2;
  static constexpr int kOpponentsTurn = 3;
};

}  // namespace game

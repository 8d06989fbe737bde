#pragma once
// Who wins a knocked hand, with which bonus, and for how many points, from the two deadwood counts
// after the lay off.

namespace game {

// handResult values.
struct HandResult {
  static constexpr int kNotDecided = 0;
  static constexpr int kDraw = 1;
  static constexpr int kMainPlayerWins = 2;
  static constexpr int kMainOpponentWins = 3;
};

// bonusType values.
struct BonusType {
  static constexpr int kNone = 0;
  static constexpr int kGin = 1;
  static constexpr int kBigGin = 2;
  static constexpr int kUndercut = 3;
};

// The knocker wins with strictly less deadwood, or with none at all (a tie at zero is the
// knocker's); any other count gives the hand to the other player.
int handResultOfAKnock(bool mainPlayerKnocked, int deadwoodMP, int deadwoodMO);

// Gin and big gin are told apart by the knocker's hand size: the knock discards the highest
// unmelded card, so only a hand melded to the last card keeps eleven.
int bonusTypeOfAKnock(bool mainPlayerKnocked, int handResult, int knockersDeadwood,
                      int knockersHandSize);

int bonusPoints(int bonusType);

// The loser's deadwood less the winner's, plus the bonus; 0 for a draw or an undecided hand.
int handScore(int handResult, int bonusType, int deadwoodMP, int deadwoodMO);

}  // namespace game

#pragma once
// Who wins a knocked hand, with which bonus, and for how many points, from the two deadwood counts
// after the lay off.

namespace game {

// The match ends when the opponent's total reaches this, or the main player's passes it.
inline constexpr int kMatchPoints = 100;

// handResult values; the state dump writes their numbers.
enum class HandResult {
  NotDecided = 0,
  Draw = 1,
  MainPlayerWins = 2,
  MainOpponentWins = 3,
};

// bonusType values; the state dump writes their numbers.
enum class BonusType {
  None = 0,
  Gin = 1,
  BigGin = 2,
  Undercut = 3,
};

// The knocker wins with strictly less deadwood, or with none at all (a tie at zero is the
// knocker's); any other count gives the hand to the other player.
HandResult handResultOfAKnock(bool mainPlayerKnocked, int deadwoodMP, int deadwoodMO);

// Gin and big gin are told apart by the knocker's hand size: the knock discards the highest
// unmelded card, so only a hand melded to the last card keeps eleven.
BonusType bonusTypeOfAKnock(bool mainPlayerKnocked, HandResult handResult, int knockersDeadwood,
                            int knockersHandSize);

int bonusPoints(BonusType bonusType);

// The loser's deadwood less the winner's, plus the bonus; 0 for a draw or an undecided hand.
int handScore(HandResult handResult, BonusType bonusType, int deadwoodMP, int deadwoodMO);

}  // namespace game

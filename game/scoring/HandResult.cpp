/*
 * Settles a knocked hand by arithmetic alone, in a fixed order: the winner first, then the bonus,
 * which depends on the winner, then the score, which depends on both. Nothing is kept between the
 * calls.
 */
#include "game/scoring/HandResult.h"

#include "game/evaluation/CardCounts.h"

namespace game {

HandResult handResultOfAKnock(bool mainPlayerKnocked, int deadwoodMP, int deadwoodMO) {
  const int knocker = mainPlayerKnocked ? deadwoodMP : deadwoodMO;
  const int other = mainPlayerKnocked ? deadwoodMO : deadwoodMP;
  const bool knockerWins = knocker < other || knocker == 0;
  // When the opponent knocks with 5 against 5, both flags are false; being equal, they give the
  // hand to the main player.
  return knockerWins == mainPlayerKnocked ? HandResult::MainPlayerWins
                                          : HandResult::MainOpponentWins;
}

BonusType bonusTypeOfAKnock(bool mainPlayerKnocked, HandResult handResult, int knockersDeadwood,
                            int knockersHandSize) {
  if (knockersDeadwood == 0 && knockersHandSize == kCardsPerHand) return BonusType::Gin;
  if (knockersDeadwood == 0 && knockersHandSize == kMaxCardsInHand) return BonusType::BigGin;
  const HandResult knockerWins =
      mainPlayerKnocked ? HandResult::MainPlayerWins : HandResult::MainOpponentWins;
  return handResult != knockerWins ? BonusType::Undercut : BonusType::None;
}

int bonusPoints(BonusType bonusType) {
  switch (bonusType) {
    case BonusType::Gin:
    case BonusType::Undercut:
      return 25;
    case BonusType::BigGin:
      return 31;
    default:
      return 0;
  }
}

int handScore(HandResult handResult, BonusType bonusType, int deadwoodMP, int deadwoodMO) {
  if (handResult == HandResult::MainPlayerWins) {
    // Winning with 3 against 20 and no bonus scores 17; an undercut at 8 against 8 scores 0 + 25.
    return deadwoodMO - deadwoodMP + bonusPoints(bonusType);
  }
  if (handResult == HandResult::MainOpponentWins) {
    return deadwoodMP - deadwoodMO + bonusPoints(bonusType);
  }
  return 0;
}

}  // namespace game

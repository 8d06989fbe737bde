#include "game/scoring/HandResult.h"

#include "game/evaluation/CardCounts.h"

namespace game {

HandResult handResultOfAKnock(bool mainPlayerKnocked, int deadwoodMP, int deadwoodMO) {
  const int knocker = mainPlayerKnocked ? deadwoodMP : deadwoodMO;
  const int other = mainPlayerKnocked ? deadwoodMO : deadwoodMP;
  const bool knockerWins = knocker < other || knocker == 0;
  return knockerWins == mainPlayerKnocked ? HandResult::kMainPlayerWins
                                          : HandResult::kMainOpponentWins;
}

BonusType bonusTypeOfAKnock(bool mainPlayerKnocked, HandResult handResult, int knockersDeadwood,
                            int knockersHandSize) {
  if (knockersDeadwood == 0 && knockersHandSize == kCardsPerHand) return BonusType::kGin;
  if (knockersDeadwood == 0 && knockersHandSize == kMaxCardsInHand) return BonusType::kBigGin;
  const HandResult knockerWins =
      mainPlayerKnocked ? HandResult::kMainPlayerWins : HandResult::kMainOpponentWins;
  return handResult != knockerWins ? BonusType::kUndercut : BonusType::kNone;
}

int bonusPoints(BonusType bonusType) {
  switch (bonusType) {
    case BonusType::kGin:
    case BonusType::kUndercut:
      return 25;
    case BonusType::kBigGin:
      return 31;
    default:
      return 0;
  }
}

int handScore(HandResult handResult, BonusType bonusType, int deadwoodMP, int deadwoodMO) {
  if (handResult == HandResult::kMainPlayerWins) {
    return deadwoodMO - deadwoodMP + bonusPoints(bonusType);
  }
  if (handResult == HandResult::kMainOpponentWins) {
    return deadwoodMP - deadwoodMO + bonusPoints(bonusType);
  }
  return 0;
}

}  // namespace game

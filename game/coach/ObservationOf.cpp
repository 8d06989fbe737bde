/*
 * Translates the table's state into the two inputs of a strategy decision: what one seat has seen,
 * and the seed for its samples. The observation combines the current lists, the move log read from
 * that seat's side, the turn status and the stored scores. Hint and hand review both take their
 * inputs from here, so for the same seat and moment they start from the same ones.
 */
#include "game/coach/ObservationOf.h"

#include "game/gameManagerScript.h"
#include "game/table/DealNumbering.h"
#include "platform/prefs/Preferences.h"

namespace game {

strategy::Observation observationOf(const gameManagerScript& manager, Seat seat) {
  const bool mainPlayer = seat == Seat::MainPlayer;
  const char* self = mainPlayer ? "MP" : "MO";
  auto face = [&](int cardRef) { return manager.cardDealingOrder[cardRef]; };

  strategy::Observation seen;
  const CardList& hand = mainPlayer ? manager.listOfCardsInTheMainPlayerHandRef
                                    : manager.listOfCardsInTheMainOpponentHandRef;
  for (int cardRef : hand) seen.hand.push_back(face(cardRef));
  for (int cardRef : manager.listOfCardsInTheDiscardPileRef)
    seen.discardPile.push_back(face(cardRef));
  // The other player's stock draws match no branch, so the card drawn stays out of the
  // observation. A pass is recorded as the face-up card being refused.
  for (const MoveEvent& event : manager.moveLog.events) {
    const bool own = event.who == self;
    if (event.what == "pass" && !own) {
      seen.otherPassed.push_back(face(DealNumbering::kFaceUpCard));
    } else if ((event.what == "take" || (event.what == "draw" && event.pile == "discard")) &&
               !own) {
      seen.otherTook.push_back(face(event.card));
    } else if (event.what == "discard") {
      (own ? seen.ownDiscarded : seen.otherDiscarded).push_back(face(event.card));
    }
  }
  // The last card drawn may be in the other hand; the membership test keeps it from being reported
  // to this seat.
  if (manager.lastCardRefDrawn >= 0 && hand.contains(manager.lastCardRefDrawn)) {
    seen.justTaken = face(manager.lastCardRefDrawn);
  }
  seen.stockCount = static_cast<int>(manager.listOfCardsInStockPile.size());

  // The card count is tested before the status, so eleven cards mean a discard whatever the status
  // says.
  if (hand.size() > kCardsPerHand) {
    seen.phase = strategy::Phase::Discard;
  } else if (manager.gameStatus == GameStatus::kFirstCardOffer) {
    seen.phase = strategy::Phase::Offer;
  } else {
    seen.phase = strategy::Phase::Draw;
    seen.stockOnly = manager.gameStatus == GameStatus::kMainPlayerMustDrawFromStock;
  }
  seen.otherLevel = mainPlayer && !manager.opponentIsExpert ? manager.opponentLevel() : 0;
  if (const platform::Preferences* preferences = manager.services.preferences) {
    const int scoreMP = preferences->getInt("scoreMP", 0);
    const int scoreMO = preferences->getInt("scoreMO", 0);
    // With scoreMP 40 and scoreMO 25, the opponent's seat gets 25 as its own score and 40 as the
    // other's.
    seen.ownScore = mainPlayer ? scoreMP : scoreMO;
    seen.otherScore = mainPlayer ? scoreMO : scoreMP;
  }
  return seen;
}

std::uint64_t decisionSeedOf(const gameManagerScript& manager, Seat seat, int movesAhead) {
  // With six moves logged and `movesAhead` 1, the count passed is 7, the same as when that next
  // move has been logged.
  const platform::RandomState start = manager.handRandomStart.value_or(platform::RandomState{});
  return strategy::decisionSeed(start.seed, start.wordsDrawn,
                                static_cast<int>(manager.moveLog.events.size()) + movesAhead,
                                static_cast<int>(seat));
}

}  // namespace game

// The computer opponent's turn: a moment's thought, a draw, a knock as soon as the rules allow,
// otherwise a discard. Its pile choice compares the deadwood it would keep after either draw (it
// peeks at the stock pile's hidden top card to do so); its discard is the highest unmatched card,
// except every n-th discard of a hand, which is any card of its hand at random, n being its level.
// The level is the only difference between the ten opponents.

#include <algorithm>

#include "game/gameManagerScript.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"

namespace game {

platform::Routine gameManagerScript::ToDoMainOpponentGeneral(
    bool mainOpponnentHasToDrawACardFromTheStockPile,
    bool mainOpponnentHasToDrawACardFromTheDiscardPile, float extraTimeWait) {
  // The expert thinks its pile choice over during the wait, a few samples a frame.
  if (opponentIsExpert && !mainOpponnentHasToDrawACardFromTheStockPile &&
      !mainOpponnentHasToDrawACardFromTheDiscardPile) {
    BeginExpertThinking(0, false);
  }
  co_await platform::WaitForSeconds{opponentSpeed + extraTimeWait};

  // Everything after the wait happens in one frame.
  if (mainOpponnentHasToDrawACardFromTheStockPile) {
    MoveEvent draw = opponentDecision("draw");
    draw.card = GetCardRefAtTheTopOfStockPile();
    draw.pile = "stock";
    draw.forced = true;
    ToDoWhenMainOpponentIsDrawingACardFromTheStockPile();
    moveLog.record(draw);
  } else if (mainOpponnentHasToDrawACardFromTheDiscardPile) {
    // Only the first-card offer forces this draw, on the opponent's own choice to take the card.
    MoveEvent take = opponentDecision("take");
    take.card = GetCardRefAtTheTopOfDiscardPile();
    take.pile = "discard";
    ToDoWhenMainOpponentIsDrawingACardFromTheDiscardPile();
    moveLog.record(take);
  } else {
    MoveEvent draw = opponentDecision("draw");
    if (CheckIfMainOpponentIsDrawingACardFromTheStockPile()) {
      draw.card = GetCardRefAtTheTopOfStockPile();
      draw.pile = "stock";
      ToDoWhenMainOpponentIsDrawingACardFromTheStockPile();
    } else {
      draw.card = GetCardRefAtTheTopOfDiscardPile();
      draw.pile = "discard";
      ToDoWhenMainOpponentIsDrawingACardFromTheDiscardPile();
    }
    moveLog.record(draw);
  }

  UpdateSelectedCombiGeneral();

  if (opponentIsExpert ? CheckIfExpertIsKnocking() : CheckIfMainOpponnentIsKnocking()) {
    ToDoWhenMainOpponentIsKnocking();
    StartCoroutine(MoveCardToTheCorrectMainOpponentSpot());
    co_return;
  }

  MoveEvent discard = opponentDecision("discard");
  discard.currentRound = currentRound;
  discard.random = !opponentIsExpert && currentRound % opponentLevel() == 0;
  if (opponentIsExpert) {
    // Its discard is chosen already; it counts as any other.
    ++currentRound;
  } else {
    CheckWhichCardTheMainOpponentIsDiscarding();
  }
  discard.card = refCardTheMainOpponentIsDiscarding;
  discard.pile = "discard";
  ToDoWhenMainOpponentIsDiscardingACard(refCardTheMainOpponentIsDiscarding);
  moveLog.record(discard);
  StartCoroutine(MoveCardToTheCorrectMainOpponentSpot());

  if (CheckIfEnoughCardInTheStockPileToKeepOnPlaying()) {
    SwitchGameStatus(true);
  } else {
    ToDoWhenItIsADraw();
  }
}

// True: the stock pile (or, during the first-card offer, a pass); false: the top card of the
// discard pile. The expert decides by the strategy instead, and never sees the stock. Each draw is
// tried on a copy of the evaluation; afterwards the opponent's lists are those of its hand with the
// discard-pile card added, as if both cards had been tried in place.
bool gameManagerScript::CheckIfMainOpponentIsDrawingACardFromTheStockPile() {
  if (opponentIsExpert) {
    return CheckIfExpertIsDrawingACardFromTheStockPile();
  }
  const int d = GetCardRefAtTheTopOfDiscardPile();
  const int s = GetCardRefAtTheTopOfStockPile();
  // The selection as it stands, not recomputed: before the main player's hand is first sorted it
  // is empty, so at the first-card offer every card counts.
  const int base = GetDeadwoodPointsForMO();
  const int scoreS = withCardAddedToMO(s).trialScoreForMO();
  const HandEvaluation withD = withCardAddedToMO(d);
  const int scoreD = withD.trialScoreForMO();
  keepMOListsOf(withD);
  if (scoreS < base || scoreD < base) {
    // Ties go to the stock pile.
    return scoreD >= scoreS;
  }
  // Neither draw helps: the lower-ranked top card, the stock pile on equal ranks.
  return listOfAllShuffledCards[s].rank <= listOfAllShuffledCards[d].rank;
}

bool gameManagerScript::CheckIfMainOpponentPassesForTheFirstCard() {
  return CheckIfMainOpponentIsDrawingACardFromTheStockPile();
}

// It never waits for a better hand, at any level.
bool gameManagerScript::CheckIfMainOpponnentIsKnocking() const {
  return CheckIfAPlayerCanKnock(selectedCombiForMO, listOfCardsInTheMainOpponentHandRef);
}

// A random discard may break one of its melds.
void gameManagerScript::CheckWhichCardTheMainOpponentIsDiscarding() {
  const CardList unmatched = GetCardRefThatAreNotInSelectedCombiList(
      selectedCombiForMO, listOfCardsInTheMainOpponentHandRef);
  if (currentRound % opponentLevel() != 0) {
    DiscardHighestCard(unmatched);
  } else {
    DiscardARandomCard(listOfCardsInTheMainOpponentHandRef);
  }
  ++currentRound;
}

// The card just taken from the discard pile may not go back in the same turn: then a random other
// unmatched card goes, or any other card of the hand when no other is unmatched.
void gameManagerScript::DiscardHighestCard(const CardList& listOfCards) {
  const int h = GetRefOfTheHighestCardInCardListNotSelectedInCombi(
      selectedCombiForMO, listOfCardsInTheMainOpponentHandRef);
  if (h != lastCardRefDrawn) {
    refCardTheMainOpponentIsDiscarding = h;
    return;
  }
  if ((listOfCards.size() == 1 && listOfCards[0] == lastCardRefDrawn) || listOfCards.empty()) {
    DiscardARandomCard(listOfCardsInTheMainOpponentHandRef);
  } else {
    DiscardARandomCard(listOfCards);
  }
}

// Callers pass a list holding a card other than the one just taken, so the draws end.
void gameManagerScript::DiscardARandomCard(const CardList& listOfCards) {
  int c = -1;
  do {
    c = listOfCards[services.random->range(0, listOfCards.size())];
  } while (c == lastCardRefDrawn);
  refCardTheMainOpponentIsDiscarding = c;
}

// The card stays face down.
void gameManagerScript::ToDoWhenMainOpponentIsDrawingACardFromTheStockPile() {
  const int c = GetCardRefAtTheTopOfStockPile();
  listOfCardsInStockPile.pop_back();
  MoveCardToMainOpponentHand(c);
  UpdateStockPileText();
}

// The face-up card turns face down as it joins the opponent's hand.
void gameManagerScript::ToDoWhenMainOpponentIsDrawingACardFromTheDiscardPile() {
  const int c = GetCardRefAtTheTopOfDiscardPile();
  lastCardRefDrawn = c;
  listOfCardsInTheDiscardPileRef.pop_back();
  MoveCardToMainOpponentHand(c);
  HideCardSprite(c);
}

void gameManagerScript::ToDoWhenMainOpponentIsDiscardingACard(
    int cardRefTheMainOpponentIsDiscarding) {
  MoveCardToDiscardPile(cardRefTheMainOpponentIsDiscarding, false);
}

// Neither pile is ever empty when asked: a hand ends with at least 2 cards in the stock pile, and
// the discard pile holds at least the last discard.
int gameManagerScript::GetCardRefAtTheTopOfStockPile() const {
  return listOfCardsInStockPile.back();
}

int gameManagerScript::GetCardRefAtTheTopOfDiscardPile() const {
  return listOfCardsInTheDiscardPileRef.back();
}

// A knock's discard, for either player; a big gin discards nothing.
void gameManagerScript::DiscardHighestCardNotSelectedIncombi(const CardList& selectedCombiList,
                                                             const CardList& handYouLookInto) {
  const int h =
      GetRefOfTheHighestCardInCardListNotSelectedInCombi(selectedCombiList, handYouLookInto);
  if (h != -1) {
    MoveCardToDiscardPile(h, false);
  }
}

int gameManagerScript::opponentLevel() const {
  return listOfAllOpponents[opponentChosen].opponentLevel;
}

MoveEvent gameManagerScript::opponentDecision(const char* what) const {
  MoveEvent event = move("MO", what);
  event.hand = std::vector<int>(listOfCardsInTheMainOpponentHandRef.begin(),
                                listOfCardsInTheMainOpponentHandRef.end());
  event.stockTop = listOfCardsInStockPile.empty() ? -1 : listOfCardsInStockPile.back();
  event.discardTop =
      listOfCardsInTheDiscardPileRef.empty() ? -1 : listOfCardsInTheDiscardPileRef.back();
  return event;
}

}  // namespace game

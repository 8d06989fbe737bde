// The two knocks. Either ends the hand at once: the signs go, touches stop and the turn goes no
// further. What follows a knock (the announcement, the end-of-hand routine with the lay off and
// the result) belongs to the scoring work.

#include "game/gameManagerScript.h"
#include "platform/scene/SceneObject.h"

namespace game {

namespace {

void endTheHand(gameManagerScript& manager) {
  manager.handIsFinished = true;
  manager.sortButtonObject->setActive(false);
  manager.helpTextObject->setActive(false);
  manager.helpTextContainerObject->setActive(false);
  manager.SetAllClickAreasUnactive();
}

}  // namespace

// The button stays on screen for a moment after the knock; a second press finds the hand over.
void gameManagerScript::ToDoWhenMainButtonIsAKnockButton() {
  if (!mainButtonIsAKnockButton || handIsFinished) {
    return;
  }
  endTheHand(*this);
  mainPlayerHasKnocked = true;
  moveLog.record(move("MP", "knock"));
  // The scoring work takes over here: the announcement, the knock's sound, the discard of the
  // highest deadwood card and the end-of-hand routine.
}

// Called on the opponent's eleven cards, right after their melds are chosen.
void gameManagerScript::ToDoWhenMainOpponentIsKnocking() {
  moveLog.record(opponentDecision("knock"));
  endTheHand(*this);
  MoveEvent discard = opponentDecision("discard");
  DiscardHighestCardNotSelectedIncombi(selectedCombiForMO, listOfCardsInTheMainOpponentHandRef);
  if (listOfCardsInTheDiscardPileRef.back() != discard.discardTop) {
    discard.card = listOfCardsInTheDiscardPileRef.back();
    discard.pile = "discard";
    moveLog.record(discard);
  }
  // The scoring work takes over here: the knock's sound, the announcement and the end-of-hand
  // routine.
}

}  // namespace game

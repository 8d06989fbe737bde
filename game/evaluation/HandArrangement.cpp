// The main player's hand is always shown in order: sorted by rank or by suit (the sort button
// switches), then with the cards of the selected melds first, as a block shifted a little to the
// left, and the deadwood after a small gap. Every arrangement re-evaluates both hands, so the melds
// and the deadwood count shown are always those of the current hand.

#include <algorithm>
#include <array>
#include <string>

#include "game/gameManagerScript.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

// World units, not card widths: the gap between the melds and the deadwood.
constexpr float kMeldShiftToTheLeft = 0.5f;

}  // namespace

void gameManagerScript::ButtonSortToDo(bool buttonActionnedAutomatically) {
  // The first press after the player arranged the hand lays it out again in the order it had,
  // switching nothing; the presses after it switch as ever.
  if (!buttonActionnedAutomatically && arrangedByHand) {
    arrangedByHand = false;
    buttonActionnedAutomatically = true;
  }
  if (buttonActionnedAutomatically) {
    if (cardsAreSortedByRank) {
      SortCardsAccordingToRank(listOfCardsInTheMainPlayerHandRef);
    } else {
      SortCardsAccordingToSuit();
    }
  } else if (cardsAreSortedByRank) {
    SortCardsAccordingToSuit();
    cardsAreSortedByRank = false;
  } else {
    SortCardsAccordingToRank(listOfCardsInTheMainPlayerHandRef);
    cardsAreSortedByRank = true;
  }
  PutCardsFromSelectedCombiAtTheStart(selectedCombiForMP, listOfCardsInTheMainPlayerHandRef,
                                      listOfSpotsOfTheMainPlayerRef, true);
  StartCoroutine(MoveCardToTheCorrectMainPlayerSpot());
}

// Clubs, diamonds, spades, hearts (black, red, black, red), each ascending by rank.
void gameManagerScript::SortCardsAccordingToSuit() {
  std::array<CardList, 4> bySuit;
  for (int cardRef : listOfCardsInTheMainPlayerHandRef) {
    bySuit[listOfAllShuffledCards[cardRef].color].push_back(cardRef);
  }
  listOfCardsInTheMainPlayerHandRef.clear();
  for (CardList& suit : bySuit) {
    SortCardsAccordingToRank(suit);
    for (int cardRef : suit) {
      listOfCardsInTheMainPlayerHandRef.push_back(cardRef);
    }
  }
}

// The hand ends up beginning with the melded cards in the order of the selected list (meld 1,
// meld 2, meld 3), then the deadwood in its sorted order. The melds were just chosen from this
// very hand, so every card of the list is in it.
void gameManagerScript::PutCardsFromSelectedCombiAtTheStart(CardList& selectedCombi,
                                                            CardList& listOfCardsRefYouLookInto,
                                                            const std::vector<int>& listOfSpots,
                                                            bool thisIsForMP) {
  UpdateSelectedCombiGeneral();
  numberOfSpotsTomoveToTheLeftForMP = 0;
  numberOfSpotsTomoveToTheLeftForMO = 0;
  for (int k = selectedCombi.size() - 1; k >= 0; --k) {
    const int cardRef = selectedCombi[k];
    listOfCardsRefYouLookInto.remove(cardRef);
    listOfCardsRefYouLookInto.insert(0, cardRef);
    if (thisIsForMP) {
      ++numberOfSpotsTomoveToTheLeftForMP;
    } else {
      ++numberOfSpotsTomoveToTheLeftForMO;
    }
  }
  MoveSpotsUpForSelectedCombi(listOfSpots, thisIsForMP);
}

// Only the spots move; the cards follow when they next fly to their spots. The opponent's row uses
// the main player's normal positions, which are the same.
void gameManagerScript::MoveSpotsUpForSelectedCombi(const std::vector<int>& listOfSpotsToMove,
                                                    bool thisIsForMP) {
  const int n = thisIsForMP ? numberOfSpotsTomoveToTheLeftForMP : numberOfSpotsTomoveToTheLeftForMO;
  const int spots = std::min<int>(static_cast<int>(listOfSpotsToMove.size()),
                                  static_cast<int>(startPosXMP.size()));
  for (int i = 0; i < spots; ++i) {
    platform::SceneObject* spot = listOfAllSpots[listOfSpotsToMove[i]].spotObject;
    spot->position.x = i < n ? startPosXMP[i] - kMeldShiftToTheLeft : startPosXMP[i];
  }
}

void gameManagerScript::updateHandOrder() {
  const CardList& hand = listOfCardsInTheMainPlayerHandRef;
  if (!arrangedByHand) {
    handOrder = hand;
    return;
  }
  for (int i = handOrder.size() - 1; i >= 0; --i) {
    if (!hand.contains(handOrder[i])) {
      handOrder.erase(i);
    }
  }
  for (int cardRef : hand) {
    if (!handOrder.contains(cardRef)) {
      handOrder.push_back(cardRef);
    }
  }
}

bool gameManagerScript::moveCardInHandOrder(int cardRef, int place) {
  updateHandOrder();
  const int at = handOrder.indexOf(cardRef);
  if (at < 0) {
    return false;
  }
  place = std::clamp(place, 0, handOrder.size() - 1);
  if (place == at) {
    return false;
  }
  handOrder.erase(at);
  handOrder.insert(place, cardRef);
  arrangedByHand = true;
  if (handArranged) {
    handArranged(cardRef, place);
  }
  return true;
}

// The opponent's hand is arranged by rank only, when it is shown at the end of a hand.
void gameManagerScript::SortMOCards() {
  SortCardsAccordingToRank(listOfCardsInTheMainOpponentHandRef);
  PutCardsFromSelectedCombiAtTheStart(selectedCombiForMO, listOfCardsInTheMainOpponentHandRef,
                                      listOfSpotsOfTheMainOpponentRef, false);
  StartCoroutine(MoveCardToTheCorrectMainOpponentSpot());
}

void gameManagerScript::DisplayDeadwoodPoints() {
  deadwoodScoreText->text = std::to_string(GetDeadwoodPointsForMP());
}

void gameManagerScript::DisplayDeadwoodMOPoints() {
  deadwoodMOScoreText->text = std::to_string(GetDeadwoodPointsForMO());
}

}  // namespace game

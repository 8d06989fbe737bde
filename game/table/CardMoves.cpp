// Card flights, the only way a card moves on screen, and what is built on them: the animated deal,
// a card joining a hand or the discard pile, and a hand flown to its spots.
//
// Two plain flags order the flights: any flight sets anAnimationIsRunning when it starts and any
// landing clears it (touches wait for it), and a queued flight holds cardIsBeingMovedOneAtATime
// until any landing clears it. They are flags, not counters: with several flights in the air the
// first landing clears both.

#include "game/gameManagerScript.h"
#include "game/table/DealNumbering.h"
#include "game/table/MoveInputArguments.h"
#include "game/table/TimedMove.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace game {

namespace {

// The opponent's last hand spot receives each card it draws.
constexpr int kSpotForTheOpponentsDraw = SpotNumbering::kLastMainOpponentSpot;
constexpr float kDealTravelTime = 0.1f;
constexpr float kOpponentTravelTime = 0.3f;

}  // namespace

platform::Routine gameManagerScript::MoveInput(int cardRef, int spotRef, const platform::Curve* ac,
                                               bool cardsNeedToBeMovedOneAtATime,
                                               bool cardNeedsToBeTurnedVisible,
                                               bool lastCardBeingDealed, float travel_time,
                                               bool MPIsPlaying, float positionShiftForLayOff) {
  // Queued flights take the turn in the order they were started: each tests once per frame.
  if (cardsNeedToBeMovedOneAtATime) {
    while (cardIsBeingMovedOneAtATime) {
      co_await platform::WaitForNextFrame{};
    }
    cardIsBeingMovedOneAtATime = true;
  }
  // From here on the game sees the card on its new spot, although it is still moving.
  listOfAllShuffledCards[cardRef].spotRef = spotRef;
  listOfAllShuffledCards[cardRef].spotType = GiveSpotType(spotRef);
  anAnimationIsRunning = true;

  const float shift = positionShiftForLayOff;
  const platform::Vec3 spot = listOfAllSpots[spotRef].spotObject->position;
  const platform::Vec3 target{spot.x + shift, spot.y, spot.z - 10.0f - shift};
  platform::SceneObject* moved = listOfAllShuffledCards[cardRef].cardObject;
  const platform::Vec3 start = moved->position;
  const platform::Vec3 displacement = target - start;

  if (MPIsPlaying) {
    PlaySound(soundClips[SoundClipNumbering::kMainPlayerCard], SoundClipNumbering::kVolume);
  }
  if (cardArdBeingDealedAtTheStart) {
    PlaySound(soundClips[SoundClipNumbering::kDealing], SoundClipNumbering::kVolume);
  }

  // The card flies at one depth; a card bound for the discard pile flies in front of the cards
  // already there (itself counted when the caller has appended it).
  float flightZ = -1.0f;
  if (spotRef == discardPileSpotRef) {
    flightZ = -1.0f - static_cast<float>(listOfCardsInTheDiscardPileRef.size());
  }

  // While t < travel_time, one position per frame; a travel time of 0 lands at once, inside the
  // call that starts the flight.
  co_await TimedMove(engine(), {travel_time, false, TimedMoveRule::Wait::NextFrame}, [&](double t) {
    const float c = ac->evaluate(static_cast<float>(t / travel_time));
    moved->position = {start.x + displacement.x * c, start.y + displacement.y * c, flightZ};
  });

  if (cardNeedsToBeTurnedVisible) {
    ApplySpriteToACard(cardRef);
  }
  if (lastCardBeingDealed) {
    cardArdBeingDealedAtTheStart = false;
    UpdateMainButtonAndHelpTextAtTheStart();
    ButtonSortToDo(true);
    DisplayDeadwoodPoints();
  }
  // The landing snaps the card onto its place whatever the curve's last value. The discard pile
  // stacks with the newest card in front; a hand card rests 10 units nearer the camera than its
  // spot.
  if (spotRef == discardPileSpotRef) {
    moved->position = {cardXSize, 0.0f, flightZ};
  } else {
    moved->position = target;
  }
  anAnimationIsRunning = false;
  cardIsBeingMovedOneAtATime = false;
}

// All 21 flights start at once and take the one-at-a-time turn in this order: the cards leave the
// stock alternately for the main player's spots 0..9 (face up on landing) and the opponent's spots
// 11..20 (left face down), and the face-up card comes last. Spots 10 and 21 stay empty.
void gameManagerScript::MoveAllCardsAtTheStart() {
  cardArdBeingDealedAtTheStart = true;
  for (int i = 0; i < kCardsPerHand; ++i) {
    StartCoroutine(MoveInput(DealNumbering::kFirstMainPlayerCard + i,
                             SpotNumbering::kFirstMainPlayerSpot + i, moveInputCurve, kOneAtATime,
                             kTurnFaceUp, kNotLastCardDealt, kDealTravelTime, kMPIsNotPlaying,
                             kNoLayOffShift));
    StartCoroutine(MoveInput(DealNumbering::kFirstMainOpponentCard + i,
                             SpotNumbering::kFirstMainOpponentSpot + i, moveInputCurve, kOneAtATime,
                             kKeepItsFace, kNotLastCardDealt, kDealTravelTime, kMPIsNotPlaying,
                             kNoLayOffShift));
  }
  StartCoroutine(MoveInput(DealNumbering::kFaceUpCard, discardPileSpotRef, moveInputCurve,
                           kOneAtATime, kTurnFaceUp, kLastCardDealt, kDealTravelTime,
                           kMPIsNotPlaying, kNoLayOffShift));
}

// Only the top card of the discard pile can ever be taken: every card already there becomes
// unclickable before the new one arrives.
void gameManagerScript::MoveCardToDiscardPile(int cardRef, bool lastCardBeingDiscarded) {
  TurnAllOldCardsInDiscardPileUnclickable();
  if (listOfCardsInTheMainOpponentHandRef.remove(cardRef)) {
    listOfCardsInTheDiscardPileRef.push_back(cardRef);
    if (!lastCardBeingDiscarded) {
      StartCoroutine(MoveInput(cardRef, discardPileSpotRef, moveInputCurve, kOneAtATime,
                               kTurnFaceUp, kNotLastCardDealt, kOpponentTravelTime, kMPIsNotPlaying,
                               kNoLayOffShift));
    }
  }
  if (listOfCardsInTheMainPlayerHandRef.remove(cardRef)) {
    ButtonSortToDo(true);
    DisplayDeadwoodPoints();
    listOfCardsInTheDiscardPileRef.push_back(cardRef);
    if (!lastCardBeingDiscarded) {
      StartCoroutine(MoveInput(cardRef, discardPileSpotRef, moveInputCurve, kOneAtATime,
                               kKeepItsFace, kNotLastCardDealt, cardSpeed, kMPIsPlaying,
                               kNoLayOffShift));
    }
  }
  lastCardRefDrawn = -1;
}

// No flight of its own: the sort places the new card in the hand and flies the whole hand.
void gameManagerScript::MoveCardToMainPlayerHand(int cardRef) {
  listOfCardsInTheMainPlayerHandRef.push_back(cardRef);
  ButtonSortToDo(true);
  DisplayDeadwoodPoints();
}

void gameManagerScript::MoveCardToMainOpponentHand(int cardRef) {
  StartCoroutine(MoveInput(cardRef, kSpotForTheOpponentsDraw, moveInputCurve, kOneAtATime,
                           kKeepItsFace, kNotLastCardDealt, kOpponentTravelTime, kMPIsNotPlaying,
                           kNoLayOffShift));
  listOfCardsInTheMainOpponentHandRef.push_back(cardRef);
}

// During the deal the hand is not laid out: the deal's own end sorts it. The cards take the spots
// in the order shown, which is the hand list's own until the player arranges the hand.
platform::Routine gameManagerScript::MoveCardToTheCorrectMainPlayerSpot() {
  if (cardArdBeingDealedAtTheStart) {
    platform::debugLog("DM : Wait for cards to be dealed.");
    co_return;
  }
  updateHandOrder();
  if (arrangedByHand) {
    // The player's own order stands evenly spaced: the melds' block and gap belong to the sorted
    // order.
    for (int i = 0; i < static_cast<int>(startPosXMP.size()) &&
                    i < static_cast<int>(listOfSpotsOfTheMainPlayerRef.size());
         ++i) {
      listOfAllSpots[listOfSpotsOfTheMainPlayerRef[i]].spotObject->position.x = startPosXMP[i];
    }
  }
  for (int i = 0; i < handOrder.size(); ++i) {
    StartCoroutine(MoveInput(handOrder[i], listOfSpotsOfTheMainPlayerRef[i], moveInputCurve,
                             kNotOneAtATime, kTurnFaceUp, kNotLastCardDealt, cardSpeed,
                             kMPIsPlaying, kNoLayOffShift));
  }
}

// The opponent's hand snaps into its order without animation once nothing flies: flights of
// travel time 0 land inside the call.
platform::Routine gameManagerScript::MoveCardToTheCorrectMainOpponentSpot() {
  while (anAnimationIsRunning) {
    co_await platform::WaitForNextFrame{};
  }
  for (int i = 0; i < listOfCardsInTheMainOpponentHandRef.size(); ++i) {
    StartCoroutine(MoveInput(listOfCardsInTheMainOpponentHandRef[i],
                             listOfSpotsOfTheMainOpponentRef[i], moveInputCurve, kNotOneAtATime,
                             kKeepItsFace, kNotLastCardDealt, kNoTravelTime, kMPIsNotPlaying,
                             kNoLayOffShift));
  }
}

void gameManagerScript::TurnAllOldCardsInDiscardPileUnclickable() {
  for (int cardRef : listOfCardsInTheDiscardPileRef) {
    listOfAllShuffledCards[cardRef].clickable = false;
  }
}

}  // namespace game

/*
 * Turns a press held on a hand card into a carry, and its release into a new hand order, a touch
 * or a return. A press is first only a candidate; the first movement past the threshold makes it
 * the dragged card, and from then on each held frame places that card under the pointer and slides
 * the others around the gap. The release runs that same step once more, settled, and then hands
 * over to the manager. The fields describe one press at a time: they are reset when a press
 * begins, when it ends and when a carry breaks off, so any step that may break it off must be
 * followed by a new look at dragging().
 */
#include "game/turn/HandDrag.h"

#include <algorithm>
#include <cmath>

#include "game/gameManagerScript.h"
#include "game/turn/HoverRaise.h"
#include "game/turn/PressTargets.h"
#include "game/ui/PlayerOptions.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PictureRenderer.h"

namespace game {

namespace {

using platform::Vec2;
using platform::Vec3;

// A carried card is drawn in front of the hand (whose cards rest between z -10 and -11.1) and
// raised as a card under the mouse is.
constexpr float kCarriedZ = -12.0f;
// A hand card rests this far in front of its spot (MoveInput's landing).
constexpr float kRestingDepth = 10.0f;
// The cards opening the gap close most of the way in about a tenth of a second.
constexpr float kGapTime = 0.05f;

// `place` counts along the hand's spots from 0 and is not checked here, so callers pass only
// places below the hand's size.
const Vec3& spotOf(const gameManagerScript& manager, int place) {
  return manager.listOfAllSpots[manager.listOfSpotsOfTheMainPlayerRef[place]].spotObject->position;
}

Vec3 restingPlace(const gameManagerScript& manager, int place) {
  const Vec3& spot = spotOf(manager, place);
  return {spot.x, spot.y, spot.z - kRestingDepth};
}

platform::SceneObject& cardObject(gameManagerScript& manager, int cardRef) {
  return *manager.listOfAllShuffledCards[cardRef].cardObject;
}

// Writes the picture's offset and leaves the card's position alone, so lowering a card needs no
// memory of where it was.
void raise(gameManagerScript& manager, int cardRef, bool raised) {
  if (auto* picture = cardObject(manager, cardRef).getComponent<platform::PictureRenderer>()) {
    picture->drawOffset.y = raised ? HoverRaise::kRaise : 0.0f;
  }
}

// Every card of the hand lies on its spot, none in flight.
bool handRests(const gameManagerScript& manager) {
  constexpr float kNear = 1e-4f;
  const CardList& shown = manager.cardsAsShown();
  // Each card is compared with the spot it is recorded on, depth included. The small tolerance
  // absorbs float rounding, while a card still in flight falls outside it.
  for (int place = 0; place < shown.size(); ++place) {
    const CardsDetails& card = manager.listOfAllShuffledCards[shown[place]];
    if (card.spotType != SpotType::kMainPlayerHand || card.spotRef < 0) {
      return false;
    }
    const Vec3& spot = manager.listOfAllSpots[card.spotRef].spotObject->position;
    const Vec3& at = card.cardObject->position;
    if (std::abs(at.x - spot.x) > kNear || std::abs(at.y - spot.y) > kNear ||
        std::abs(at.z - (spot.z - kRestingDepth)) > kNear) {
      return false;
    }
  }
  return true;
}

bool inPlay(const gameManagerScript& manager) {
  return !manager.gameIsPaused && !manager.handIsFinished && !manager.cardArdBeingDealedAtTheStart;
}

}  // namespace

// On a 1920 x 1080 screen this gives 0.015 * 1080 = 16.2 pixels; at 240 x 200 the share would be
// 3, so the minimum of 4 applies.
float HandDrag::thresholdPixels(int screenWidth, int screenHeight) {
  return std::max(kMinThresholdPixels, kThresholdOfShorterSide *
                                           static_cast<float>(std::min(screenWidth, screenHeight)));
}

// The checks run in order: a negative reference must be turned away before it indexes the card
// list.
bool HandDrag::mayStart(const gameManagerScript& manager, int cardRef) const {
  return inPlay(manager) && cardRef >= 0 && manager.cardsAsShown().contains(cardRef) &&
         manager.listOfAllShuffledCards[cardRef].spotType == SpotType::kMainPlayerHand &&
         handRests(manager);
}

void HandDrag::pressBegan(gameManagerScript& manager, int cardRef, Vec2 pixel, bool deferred) {
  clear();
  pressPixel = pixel;
  // Kept even when no drag may start, so that a press made while the hand still moves can act as a
  // tap at the release.
  deferredCard = deferred ? cardRef : -1;
  // Where the press acts on its card, it has drawn or discarded it already.
  if (mayStart(manager, cardRef) && (deferred || !pressWouldActOnCard(manager, cardRef))) {
    candidate = cardRef;
    reducedMotion = manager.services.preferences != nullptr &&
                    readPlayerOptions(*manager.services.preferences).reducedMotion;
  }
}

void HandDrag::pointerHeld(gameManagerScript& manager, Vec2 pixel) {
  if (!passedThreshold) {
    const Vec2 moved = pixel - pressPixel;
    const float limit =
        thresholdPixels(manager.engine().screenWidth(), manager.engine().screenHeight());
    // Squared lengths are compared, which saves the root; a movement of exactly the limit is still
    // a tap.
    if (moved.x * moved.x + moved.y * moved.y <= limit * limit) {
      return;
    }
    // Stays set until the press ends, so moving back to the starting pixel does not turn the press
    // into a tap again.
    passedThreshold = true;
    const platform::Camera* camera = manager.engine().mainCamera();
    // Asked again because the game may have been paused, or the hand changed, between the press
    // and this movement.
    if (candidate < 0 || camera == nullptr || !mayStart(manager, candidate)) {
      candidate = -1;
      return;
    }
    dragged = candidate;
    from = manager.cardsAsShown().indexOf(dragged);
    gap = from;
    handSize = manager.listOfCardsInTheMainPlayerHandRef.size();
    // Measured from the pixel where the press began, not the present one, so the card stays held
    // at the point that was pressed.
    const Vec3 pointer = camera->screenToWorldPoint({pressPixel.x, pressPixel.y, 0.0f});
    const Vec3& card = cardObject(manager, dragged).position;
    grab = {card.x - pointer.x, card.y - pointer.y};
    raise(manager, dragged, true);
  }
  if (dragging()) {
    follow(manager, pixel, reducedMotion);
  }
}

// May end the carry and clear all state, so the caller has to ask dragging() again afterwards.
// `settle` puts the other cards straight on their targets instead of easing them there.
void HandDrag::follow(gameManagerScript& manager, Vec2 pixel, bool settle) {
  if (!inPlay(manager) || manager.listOfCardsInTheMainPlayerHandRef.size() != handSize ||
      !manager.cardsAsShown().contains(dragged)) {
    // The hand changed under the card (its new layout flies already), ended or paused.
    const bool unchanged = manager.listOfCardsInTheMainPlayerHandRef.size() == handSize;
    raise(manager, dragged, false);
    // With the hand's size unchanged, the cards may stand displaced around the gap, so they are
    // set back on their spots at once.
    if (unchanged) {
      const CardList& shown = manager.cardsAsShown();
      for (int place = 0; place < shown.size(); ++place) {
        cardObject(manager, shown[place]).position = restingPlace(manager, place);
      }
    }
    clear();
    return;
  }
  const Vec3 pointer = manager.engine().mainCamera()->screenToWorldPoint({pixel.x, pixel.y, 0.0f});
  const Vec2 centre{pointer.x + grab.x, pointer.y + grab.y};
  cardObject(manager, dragged).position = {centre.x, centre.y, kCarriedZ};

  // Over the hand's row (a card's height either way, half a card past either end) the card would
  // go to the nearest place; anywhere else back to its own.
  const CardList& shown = manager.cardsAsShown();
  // At least 0, since the check above made sure that the dragged card is among those shown.
  const int last = shown.size() - 1;
  const float w = manager.cardXSize;
  const float h = manager.cardYSize;
  const Vec3& first = spotOf(manager, 0);
  const bool overHand = std::abs(centre.y - first.y) <= h && centre.x >= first.x - w &&
                        centre.x <= spotOf(manager, last).x + w;
  gap = from;
  if (overHand) {
    // The strict comparison below lets the lower place win when two spots are equally near.
    float nearest = std::abs(centre.x - first.x);
    gap = 0;
    for (int place = 1; place <= last; ++place) {
      const float d = std::abs(centre.x - spotOf(manager, place).x);
      if (d < nearest) {
        nearest = d;
        gap = place;
      }
    }
  }

  const float dt = static_cast<float>(manager.engine().deltaTime());
  // The share of the remaining way covered this frame, independent of the frame rate: at 1/60 s it
  // is 1 - exp(-0.333), about 0.28, and after 0.1 s in total about 0.86 of the way is done.
  const float pull = settle ? 1.0f : 1.0f - std::exp(-dt / kGapTime);
  int place = 0;
  for (int c : shown) {
    if (c == dragged) {
      continue;
    }
    // Skips the open place once. With cards A B C D E, C carried and gap 0, A, B, D and E go to
    // places 1, 2, 3 and 4; with gap 4 they go to 0, 1, 2 and 3.
    if (place == gap) {
      ++place;
    }
    const Vec3 target = restingPlace(manager, place++);
    Vec3& at = cardObject(manager, c).position;
    at = at + (target - at) * pull;
    // Easing only approaches its target, so the last bit is jumped; otherwise a card could stop
    // just short and fail the finer test in handRests.
    if (std::abs(at.x - target.x) < 1e-3f && std::abs(at.y - target.y) < 1e-3f) {
      at = target;
    }
  }
}

void HandDrag::pressEnded(gameManagerScript& manager, Vec2 pixel) {
  // The pointer may have moved since the last held frame, so the gap is worked out for the release
  // pixel before it is used.
  if (dragging()) {
    follow(manager, pixel, true);
  }
  if (dragging()) {
    const int card = dragged;
    const Vec3& at = cardObject(manager, card).position;
    const Vec3& pile = manager.listOfAllSpots[manager.discardPileSpotRef].spotObject->position;
    const platform::Camera* camera = manager.engine().mainCamera();
    const Vec3 pointer = camera->screenToWorldPoint({pixel.x, pixel.y, 0.0f});
    // Either the card's centre or the pointer may lie on the pile, since a card gripped near its
    // edge has its centre well away from the pointer.
    const auto overPile = [&](float x, float y) {
      return std::abs(x - pile.x) <= manager.cardXSize * 0.5f &&
             std::abs(y - pile.y) <= manager.cardYSize * 0.5f;
    };
    const bool onPile = overPile(at.x, at.y) || overPile(pointer.x, pointer.y);
    const bool touched = onPile && deferredCard == card;
    // Over the pile the gap is ignored: a card whose touch was not deferred returns to the place
    // it came from.
    const int place = onPile ? from : gap;
    raise(manager, card, false);
    // Cleared before the manager is called, so the touch or the reordering already finds no card
    // carried.
    clear();
    if (touched) {
      // Dropped on the pile, the card is touched as a tap would touch it.
      manager.touchCardAtTheRelease(card);
    } else {
      manager.moveCardInHandOrder(card, place);
    }
    // A touch may have taken the card out of the hand; if it is still there, it flies from where
    // it was dropped to its spot.
    if (manager.cardsAsShown().contains(card)) {
      manager.StartCoroutine(manager.MoveCardToTheCorrectMainPlayerSpot());
    }
    return;
  }
  // A carry that broke off in the last step above has also cleared `deferredCard`, so it cannot
  // end as a tap here.
  if (deferredCard >= 0 && !passedThreshold) {
    const int card = deferredCard;
    clear();
    manager.touchCardAtTheRelease(card);
    return;
  }
  clear();
}

// `pressPixel`, `grab` and `reducedMotion` may keep old values, because each is written again
// before a later drag reads it.
void HandDrag::clear() {
  candidate = -1;
  deferredCard = -1;
  passedThreshold = false;
  dragged = -1;
  from = -1;
  gap = -1;
  handSize = 0;
}

}  // namespace game

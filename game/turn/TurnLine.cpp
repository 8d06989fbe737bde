/*
 * Compares a snapshot of the hand with the previous one each frame, drops the shown hint when they
 * differ, then takes up a newly counted touch hint, rewrites the label if it is marked stale, and
 * last advances the shake. The order matters: a hint arriving in the same frame as a new situation
 * is read after the reset and so survives it. The shake touches only the picture's horizontal draw
 * offset, which stopShake returns to zero.
 */
#include "game/turn/TurnLine.h"

#include <cmath>

#include "game/gameManagerScript.h"
#include "game/ui/Captions.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

// Needs a non-null mainButtonRef, which turnLineText checks before it gets here. The result points
// into the button's own label, so the line quotes whatever the button reads now.
const std::string* mainButtonText(const gameManagerScript& manager) {
  for (const platform::SceneObject* child : manager.mainButtonRef->children()) {
    if (const auto* label = child->getComponent<platform::TextLabel>()) return &label->text;
  }
  return nullptr;
}

std::string opponentName(const gameManagerScript& manager) {
  const int chosen = manager.opponentChosen;
  return chosen >= 0 && chosen < static_cast<int>(manager.listOfAllOpponents.size())
             ? manager.listOfAllOpponents[static_cast<std::size_t>(chosen)].name
             : "Your opponent";
}

// Null for -1 too, so stopShake may ask for the picture when no card is shaking.
platform::PictureRenderer* pictureOf(const gameManagerScript& manager, int cardRef) {
  if (cardRef < 0 || cardRef >= static_cast<int>(manager.listOfAllShuffledCards.size())) {
    return nullptr;
  }
  platform::SceneObject* card =
      manager.listOfAllShuffledCards[static_cast<std::size_t>(cardRef)].cardObject;
  return card != nullptr ? card->getComponent<platform::PictureRenderer>() : nullptr;
}

}  // namespace

std::string turnLineText(const gameManagerScript& manager) {
  if (manager.cardArdBeingDealedAtTheStart || manager.handIsFinished ||
      manager.mainButtonRef == nullptr) {
    return "";
  }
  switch (manager.gameStatus) {
    case GameStatus::kMainPlayerMustDrawFromStock:
      return "Your turn: draw from the stock";
    case GameStatus::kFirstCardOffer: {
      const auto& pile = manager.listOfCardsInTheDiscardPileRef;
      if (pile.empty()) return "";
      // The pile holds places in the deal, not faces: with 20 at the back, the name comes from
      // cardDealingOrder[20].
      return "Your turn: take the " +
             cardName(manager.cardDealingOrder[static_cast<std::size_t>(pile.back())]) + " or pass";
    }
    case GameStatus::kMainPlayerDraws:
      return "Your turn: draw a card";
    case GameStatus::kMainPlayerDiscards: {
      const std::string* button = mainButtonText(manager);
      // An inactive button can still carry text, so the label alone does not show that pressing it
      // is possible.
      if (manager.mainButtonRef->activeSelf() && button != nullptr) {
        return "Discard a card, or press " + *button;
      }
      return "Discard a card";
    }
    case GameStatus::kOpponentsTurn:
      return opponentName(manager) + " is playing";
    default:
      return "";
  }
}

void TurnLine::onSceneStart() {
  manager = engine().findComponent<gameManagerScript>();
  if (manager != nullptr && manager->services.preferences != nullptr) {
    options = readPlayerOptions(*manager->services.preferences);
  }
}

void TurnLine::setOptions(const PlayerOptions& chosen) {
  options = chosen;
  // The options are otherwise tested only when a shake starts, so one already running has to be
  // ended here.
  if (!options.turnHints || options.reducedMotion) stopShake();
  written = false;
}

TurnLine::Situation TurnLine::situationNow() const {
  const gameManagerScript& m = *manager;
  return {m.cardArdBeingDealedAtTheStart,
          m.handIsFinished,
          m.gameStatus,
          m.mainButtonRef != nullptr && m.mainButtonRef->activeSelf(),
          m.listOfCardsInTheMainPlayerHandRef.size(),
          m.listOfCardsInStockPile.size(),
          m.listOfCardsInTheDiscardPileRef.size()};
}

void TurnLine::onUpdate() {
  if (manager == nullptr) {
    return;
  }
  const Situation now = situationNow();
  if (now != situation) {
    hint = nullptr;
    situation = now;
    written = false;
  }
  const gameManagerScript::TouchHint& touch = manager->lastTouchHint;
  // The count is compared, not the text, so the same hint given twice shakes the card twice. The
  // hint is noted even with the options off, and appears if they are switched on before the
  // situation changes.
  if (touch.count != hintsSeen) {
    hintsSeen = touch.count;
    hint = touch.text;
    written = false;
    if (options.turnHints && !options.reducedMotion) startShake(touch.cardRef);
  }
  if (!written) write();
  shake();
}

void TurnLine::write() {
  written = true;
  if (!options.turnHints) {
    label.text.clear();
  } else if (hint != nullptr) {
    label.text = hint;
  } else {
    label.text = turnLineText(*manager);
  }
}

void TurnLine::startShake(int cardRef) {
  // Puts the previous card's picture back first; once shakenCard is overwritten, nothing would
  // reset its offset.
  stopShake();
  if (pictureOf(*manager, cardRef) != nullptr) {
    shakenCard = cardRef;
    shakeStart = engine().time();
  }
}

// A swing that dies away; the card's picture alone moves sideways, and ends where it began.
void TurnLine::shake() {
  if (shakenCard < 0) {
    return;
  }
  const double t = engine().time() - shakeStart;
  if (t >= kShakeTime) {
    stopShake();
    return;
  }
  // Three swings in 0.36 s take 0.12 s each. At t = 0.03 the sine is 1 and the offset 0.06 * 11/12
  // = 0.055; at t = 0.09 it is -1 and the offset -0.045.
  const double phase = t / kShakeTime;
  const double swing = std::sin(phase * kShakeSwings * 2.0 * 3.141592653589793);
  pictureOf(*manager, shakenCard)->drawOffset.x =
      static_cast<float>(kShakeReach * swing * (1.0 - phase));
  // Every frame of the shake is a new look.
  engine().wakeAt(engine().time());
}

void TurnLine::stopShake() {
  // setOptions can call this while no manager has been found.
  if (manager == nullptr) {
    return;
  }
  if (platform::PictureRenderer* picture = pictureOf(*manager, shakenCard)) {
    picture->drawOffset.x = 0.0f;
  }
  shakenCard = -1;
}

}  // namespace game

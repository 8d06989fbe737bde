/*
 * Keeps at most one card's picture raised, following the mouse and the state of the table. Each
 * drawn frame gathers the inputs into a snapshot, and only a changed snapshot leads to a new
 * question about which card a press would act on. The answer goes to raise(), which moves the
 * offset from the former card to the new one.
 */
#include "game/turn/HoverRaise.h"

#include "game/gameManagerScript.h"
#include "game/turn/PressTargets.h"
#include "game/ui/PlayerOptions.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PictureRenderer.h"

namespace game {

void HoverRaise::onSceneStart() {
  manager = engine().findComponent<gameManagerScript>();
  if (manager != nullptr && manager->services.preferences != nullptr) {
    reducedMotion = readPlayerOptions(*manager->services.preferences).reducedMotion;
  }
}

void HoverRaise::setReducedMotion(bool on) {
  reducedMotion = on;
  // Forces a new answer at the next drawn frame, so a card already raised comes down even if the
  // mouse stays still.
  askedOnce = false;
}

void HoverRaise::onUpdate() {
  // The raise is drawing alone.
  if (!engine().framesDrawn()) {
    return;
  }
  if (manager == nullptr || manager->listOfAllShuffledCards.size() != kNumberOfCards) {
    return;
  }
  const platform::Pointer& pointer = engine().pointer();
  const Asked now{pointer.position(),
                  pointer.hovering(),
                  pointer.held(),
                  manager->anAnimationIsRunning,
                  manager->gameIsPaused,
                  manager->handIsFinished,
                  manager->gameStatus,
                  manager->lastCardRefDrawn,
                  manager->listOfCardsInTheMainPlayerHandRef.size(),
                  manager->listOfCardsInStockPile.size(),
                  manager->listOfCardsInTheDiscardPileRef.size()};
  // `askedOnce` is needed because the first real snapshot could equal the default one.
  if (askedOnce && now == last) {
    return;
  }
  askedOnce = true;
  last = now;
  const bool wanted = !reducedMotion && now.hovering && !now.held;
  raise(wanted ? cardAPressWouldActOnAt(engine(), *manager, now.pixel) : -1);
}

void HoverRaise::raise(int cardRef) {
  // Returning here leaves an unchanged card's offset unwritten.
  if (cardRef == raisedCard) {
    return;
  }
  const auto offset = [this](int c, platform::Vec2 by) {
    if (c < 0) return;
    if (platform::SceneObject* card = manager->listOfAllShuffledCards[c].cardObject) {
      if (auto* picture = card->getComponent<platform::PictureRenderer>()) {
        picture->drawOffset = by;
      }
    }
  };
  offset(raisedCard, {});
  offset(cardRef, {0.0f, kRaise});
  raisedCard = cardRef;
}

}  // namespace game

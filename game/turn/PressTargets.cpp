/*
 * Answers, from the manager's current state, which cards and buttons a press would reach and what
 * it would do, without pressing anything or changing the game. Two tests carry the rest: one for
 * whether the table listens to cards at all, one for whether a touch on a given card would be a
 * move. Listing gathers candidates with looser conditions than pressing, so a listed card may
 * still yield no press point and callers have to ask for one at the moment of the press. No answer
 * is kept between calls; the only lasting storage is the scratch lists used while walking the
 * canvases.
 */
#include "game/turn/PressTargets.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/gameManagerScript.h"
#include "game/table/cardManagerScript.h"
#include "platform/input/PressPoint.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"

namespace game {

namespace {

using platform::SceneObject;

// The same reach as the table's own touch check.
constexpr float kMaxRayDistance = 900.0f;

// Takes null, so optional objects such as pop-ups can be passed unchecked. An object waiting for
// removal counts as gone even while it is still active.
bool shown(const SceneObject* object) {
  return object != nullptr && object->activeInHierarchy() && !object->isPendingRemoval();
}

// The reference is not range-checked here: callers must have ruled out -1 and an unfilled card
// list.
SceneObject* cardObject(const gameManagerScript& manager, int cardRef) {
  return manager.listOfAllShuffledCards[cardRef].cardObject;
}

// The stock card a press on the pile finds: the stack's geometry decides which one the ray meets.
int pressedStockCard(const platform::Engine& engine, const gameManagerScript& manager) {
  const std::vector<int>& stock = manager.listOfCardsInStockPile;
  // Searched from the back, the end the automatic draw takes its card from.
  for (auto it = stock.rbegin(); it != stock.rend(); ++it) {
    const SceneObject* card = cardObject(manager, *it);
    if (shown(card) && platform::pressPointOf(engine, *card)) {
      return *it;
    }
  }
  // With no card reachable, the pile is still represented by its back card, so it stays in the
  // list; an empty pile gives -1, which addCard drops.
  return stock.empty() ? -1 : stock.back();
}

void addCard(std::vector<PressTarget>& out, const gameManagerScript& manager,
             PressTarget::Kind kind, int cardRef) {
  if (cardRef < 0) {
    return;
  }
  SceneObject* card = cardObject(manager, cardRef);
  if (shown(card)) {
    out.push_back({kind, card, cardRef});
  }
}

bool buttonActs(const platform::Engine& engine, const SceneObject& object) {
  const auto* button = object.getComponent<platform::Button>();
  return button != nullptr && button->interactable && shown(&object) &&
         platform::pressPointOf(engine, object).has_value();
}

// Depth first, a child before its own descendants. A hidden child is skipped with its whole
// subtree, so buttons inside a closed panel are never found.
SceneObject* findShownEndingWith(SceneObject& object, std::string_view ending) {
  for (SceneObject* child : object.children()) {
    if (!shown(child)) {
      continue;
    }
    if (child->name.ends_with(ending)) {
      return child;
    }
    if (SceneObject* found = findShownEndingWith(*child, ending)) {
      return found;
    }
  }
  return nullptr;
}

// The place of an object among its siblings: later ones are drawn over earlier ones.
std::ptrdiff_t siblingIndex(const SceneObject& object) {
  if (object.parent() == nullptr) {
    return 0;
  }
  const std::vector<SceneObject*>& siblings = object.parent()->children();
  return std::find(siblings.begin(), siblings.end(), &object) - siblings.begin();
}

}  // namespace

bool tableTakesCardTouches(const gameManagerScript& manager) {
  return !manager.gameIsPaused && !manager.handIsFinished && !manager.anAnimationIsRunning &&
         manager.gameStatus != GameStatus::kOpponentsTurn;
}

bool pressWouldActOnCard(const gameManagerScript& manager, int cardRef) {
  if (cardRef < 0 || cardRef >= static_cast<int>(manager.listOfAllShuffledCards.size()) ||
      !tableTakesCardTouches(manager)) {
    return false;
  }
  const CardsDetails& card = manager.listOfAllShuffledCards[cardRef];
  if (!card.clickable) {
    return false;
  }
  switch (manager.gameStatus) {
    case GameStatus::kMainPlayerMustDrawFromStock:
      return card.spotType == SpotType::kStockPile;
    case GameStatus::kFirstCardOffer:
      return card.spotType == SpotType::kDiscardPile;
    case GameStatus::kMainPlayerDraws:
      return card.spotType == SpotType::kStockPile || card.spotType == SpotType::kDiscardPile;
    case GameStatus::kMainPlayerDiscards:
      // The card named by lastCardRefDrawn is refused because a touch on it only brings the hint
      // that it can't be discarded.
      return card.spotType == SpotType::kMainPlayerHand && cardRef != manager.lastCardRefDrawn;
    default:
      return false;
  }
}

void listPressTargets(const platform::Engine& engine, const gameManagerScript& manager,
                      std::vector<PressTarget>& out) {
  out.clear();
  // A running animation and the opponent's turn are not tested, so cards stay listed through both.
  // The size test keeps card references from indexing a list that is not yet full.
  if (!manager.gameIsPaused && !manager.handIsFinished &&
      manager.listOfAllShuffledCards.size() == kNumberOfCards) {
    for (int c : manager.cardsAsShown()) {
      addCard(out, manager, PressTarget::Kind::OwnCard, c);
    }
    addCard(out, manager, PressTarget::Kind::StockPile, pressedStockCard(engine, manager));
    if (!manager.listOfCardsInTheDiscardPileRef.empty()) {
      addCard(out, manager, PressTarget::Kind::DiscardPile,
              manager.listOfCardsInTheDiscardPileRef.back());
    }
  }
  // Kept per thread, as the UI's own hit test keeps its lists: a frame allocates nothing.
  thread_local std::vector<platform::Canvas*> canvases;
  thread_local std::vector<SceneObject*> elements;
  platform::canvasesInPaintOrder(engine, canvases);
  for (const platform::Canvas* canvas : canvases) {
    platform::uiElementsInPaintOrder(*canvas, elements);
    for (SceneObject* element : elements) {
      if (buttonActs(engine, *element)) {
        out.push_back({PressTarget::Kind::Button, element, -1});
      }
    }
  }
}

std::optional<platform::Vec2> actingPressPoint(const platform::Engine& engine,
                                               const gameManagerScript& manager,
                                               const PressTarget& target) {
  if (!shown(target.object)) {
    return std::nullopt;
  }
  if (target.kind == PressTarget::Kind::Button) {
    return buttonActs(engine, *target.object) ? platform::pressPointOf(engine, *target.object)
                                              : std::nullopt;
  }
  if (!pressWouldActOnCard(manager, target.cardRef)) {
    return std::nullopt;
  }
  return platform::pressPointOf(engine, *target.object);
}

std::optional<platform::Vec2> keyPressPoint(const platform::Engine& engine,
                                            const gameManagerScript& manager,
                                            const PressTarget& target) {
  // Skips the test for a move: in the draw step an own card gets a point here, and the touch then
  // answers "Draw a card."
  if (target.kind != PressTarget::Kind::Button && shown(target.object) &&
      tableTakesCardTouches(manager)) {
    return platform::pressPointOf(engine, *target.object);
  }
  // Reached by a card only when it is hidden or the table is closed to touches, and both give
  // nothing there too.
  return actingPressPoint(engine, manager, target);
}

int cardAPressWouldActOnAt(const platform::Engine& engine, const gameManagerScript& manager,
                           platform::Vec2 pixel) {
  const platform::Camera* camera = engine.mainCamera();
  // The button test comes before the ray, as in TouchRaycast, where a press that begins on a
  // button never reaches the card beneath.
  if (camera == nullptr || !tableTakesCardTouches(manager) ||
      platform::uiHitTest(engine, pixel).button != nullptr) {
    return -1;
  }
  const std::optional<platform::RaycastHit> hit = platform::raycast(
      engine, camera->screenPointToRay({pixel.x, pixel.y, 0.0f}), kMaxRayDistance);
  // Only the nearest hit counts: a card behind some other object is not looked for.
  if (!hit || hit->object->tag != "cardTag") {
    return -1;
  }
  const auto* card = hit->object->getComponent<cardManagerScript>();
  return card != nullptr && pressWouldActOnCard(manager, card->cardRef) ? card->cardRef : -1;
}

SceneObject* topOpenPopUp(const gameManagerScript& manager) {
  const std::array<SceneObject*, 8> popUps{
      manager.handScoreMenu, manager.winningMenu,    manager.newGameMenu, manager.storeMenu,
      manager.settingMenu,   manager.statisticsMenu, manager.rulesMenu,   manager.handReviewMenu};
  SceneObject* top = nullptr;
  for (SceneObject* popUp : popUps) {
    // The higher sibling index wins, so of two open pop-ups at 3 and 5 the one at 5 is returned.
    // On equal indexes the later entry of the array wins.
    if (shown(popUp) && (top == nullptr || siblingIndex(*popUp) >= siblingIndex(*top))) {
      top = popUp;
    }
  }
  return top;
}

SceneObject* closeButtonOf(SceneObject& popUp) {
  // Looked for first, so that a confirmation shown inside a pop-up is answered before the pop-up
  // itself is closed.
  if (SceneObject* no = findShownEndingWith(popUp, "NoButton")) {
    return no;
  }
  return findShownEndingWith(popUp, "CloseButton");
}

}  // namespace game

// The main player plays by touching cards and the main button. Once per frame the manager follows
// the primary pointer and casts a ray through a press that has just begun; the touched card then
// decides by the turn state and by the place it lies on whether the touch draws it, discards it or
// only gives a hint.
//
// A press acts once, in the frame it begins, and a press that begins while a card flies is lost,
// not deferred. Holding and releasing do nothing to the game: a press on a card of the hand that
// moves may carry the card to another place in the hand (HandDrag). With "Discard on release" a
// card of the hand acts when its press ends instead, if the press did not carry it: a tap acts as
// the press would have, and a carried card dropped on the discard pile is touched there.

#include <algorithm>

#include "game/gameManagerScript.h"
#include "game/table/cardManagerScript.h"
#include "game/ui/PlayOptions.h"
#include "platform/log/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"

namespace game {

namespace {

constexpr float kMaxRayDistance = 900.0f;

// Help routine first, then its sentence: the routine's first step runs at once.
void hint(gameManagerScript& manager, int clickArea, bool important, const char* text) {
  manager.StartCoroutine(manager.SetHelpTextActive(false, clickArea, important));
  manager.UpdateHelpText(text);
}

// A touch that a cell of the table answers with a hint alone, kept for the turn line.
void keepTheHint(gameManagerScript& manager, int c, const char* text) {
  manager.lastTouchHint = {manager.lastTouchHint.count + 1, c, text};
}

void hintOnly(gameManagerScript& manager, int c, int clickArea, bool important, const char* text) {
  hint(manager, clickArea, important, text);
  keepTheHint(manager, c, text);
}

void noHint(gameManagerScript& manager) {
  manager.StartCoroutine(manager.SetHelpTextActive(false, -1, false));
}

// A: the card touched on the stock pile while the automatic draw waits.
void drawTheCardFromTheStockAfterTheDoublePass(gameManagerScript& manager, int c) {
  std::erase(manager.listOfCardsInStockPile, c);
  manager.MoveCardToMainPlayerHand(c);
  noHint(manager);
  manager.gameStatus = GameStatus::kMainPlayerDiscards;
  manager.DisplayKnockButtonIfKnockIsPossible();
  manager.UpdateStockPileText();
  manager.moveLog.record(manager.move("MP", "draw", c, "stock"));
}

// B: the face-up card of the first-card offer.
void takeTheFirstFaceUpCard(gameManagerScript& manager, int c) {
  manager.lastCardRefDrawn = c;
  std::erase(manager.listOfCardsInTheDiscardPileRef, c);
  manager.MoveCardToMainPlayerHand(c);
  noHint(manager);
  manager.SetMainButtonActive(false);
  manager.DisplayKnockButtonIfKnockIsPossible();
  manager.gameStatus = GameStatus::kMainPlayerDiscards;
  manager.moveLog.record(manager.move("MP", "take", c, "discard"));
}

// C: any card of the stock pile, wherever it stands in the list.
void drawFromTheStock(gameManagerScript& manager, int c) {
  std::erase(manager.listOfCardsInStockPile, c);
  manager.MoveCardToMainPlayerHand(c);
  manager.SwitchGameStatus(true);
  manager.UpdateStockPileText();
  manager.DisplayKnockButtonIfKnockIsPossible();
  noHint(manager);
  manager.moveLog.record(manager.move("MP", "draw", c, "stock"));
}

// D: the top card of the discard pile (the only clickable one).
void drawFromTheDiscardPile(gameManagerScript& manager, int c) {
  manager.lastCardRefDrawn = c;
  std::erase(manager.listOfCardsInTheDiscardPileRef, c);
  manager.MoveCardToMainPlayerHand(c);
  manager.SwitchGameStatus(true);
  manager.DisplayKnockButtonIfKnockIsPossible();
  noHint(manager);
  manager.moveLog.record(manager.move("MP", "draw", c, "discard"));
}

// E: an own card other than the one just taken from the discard pile.
void discard(gameManagerScript& manager, int c) {
  manager.MoveCardToDiscardPile(c, false);
  manager.moveLog.record(manager.move("MP", "discard", c, "discard"));
  manager.StartCoroutine(manager.MoveCardToTheCorrectMainPlayerSpot());
  noHint(manager);
  manager.SetMainButtonActive(false);
  if (manager.CheckIfEnoughCardInTheStockPileToKeepOnPlaying()) {
    manager.SwitchGameStatus(true);
    manager.StartCoroutine(manager.ToDoMainOpponentGeneral(false, false, 0.0f));
  } else {
    manager.ToDoWhenItIsADraw();
  }
}

}  // namespace

void gameManagerScript::onUpdate() { TouchRaycast(); }

void gameManagerScript::TouchRaycast() {
  const platform::Pointer& pointer = engine().pointer();
  if (pointer.wentDown()) {
    fingerIsDown = true;
    fingerDown = true;
  } else if (fingerDown) {
    fingerDown = false;
  }
  if (pointer.wentUp()) {
    fingerUp = true;
    fingerIsDown = false;
  } else if (fingerUp) {
    fingerUp = false;
  }
  if (pointer.held() || pointer.wentDown() || pointer.wentUp()) {
    touchPosition = pointer.position();
  }

  if (fingerDown) {
    // A press that begins on a shown button is the button's, even over a card.
    if (engine().ui().pressBeganOnActiveButton()) {
      return;
    }
    cameraRay = engine().mainCamera()->screenPointToRay({touchPosition.x, touchPosition.y, 0.0f});
    hit = platform::raycast(engine(), cameraRay, kMaxRayDistance);
    if (hit && hit->object->tag == "cardTag") {
      game::cardManagerScript* card = hit->object->getComponent<game::cardManagerScript>();
      const bool deferred = card->GetSpotTypeOnWhichTheCardRefIs() == SpotType::kMainPlayerHand &&
                            handCardsActOnRelease();
      // Told before the touch acts: whether the press may carry its card depends on the table as
      // the press found it.
      handDrag.pressBegan(*this, card->cardRef, touchPosition, deferred);
      if (!deferred && !anAnimationIsRunning) {
        cardTouched = card;
        cardTouched->ToDoOnMouseDown();
      }
    }
  } else if (fingerIsDown) {
    handDrag.pointerHeld(*this, touchPosition);
  } else if (fingerUp) {
    handDrag.pressEnded(*this, touchPosition);
    cardTouched = nullptr;
  }
}

bool gameManagerScript::handCardsActOnRelease() const {
  return services.preferences != nullptr && readPlayOptions(*services.preferences).discardOnRelease;
}

void gameManagerScript::touchCardAtTheRelease(int cardRef) {
  if (anAnimationIsRunning) {
    return;
  }
  cardTouched = cardManagerScript[cardRef];
  cardTouched->ToDoOnMouseDown();
}

int cardManagerScript::GetSpotTypeOnWhichTheCardRefIs() const {
  return gameManagerScript->listOfAllShuffledCards[cardRef].spotType;
}

void cardManagerScript::ToDoOnMouseDown() {
  game::gameManagerScript& manager = *gameManagerScript;
  if (manager.gameIsPaused || manager.handIsFinished) {
    return;
  }
  const int c = cardRef;
  const int spotType = GetSpotTypeOnWhichTheCardRefIs();
  const int status = manager.gameStatus;
  // Any card of the discard pile, buried or not, reminds the main player to discard.
  if (status == GameStatus::kMainPlayerDiscards && spotType == SpotType::kDiscardPile) {
    hint(manager, 0, false, "Discard a card.");
  }
  if (!manager.listOfAllShuffledCards[c].clickable) {
    return;
  }
  if (status == GameStatus::kOpponentsTurn) {
    platform::debugLog("the opponent is playing");
    return;
  }
  if (spotType < SpotType::kMainPlayerHand || spotType > SpotType::kDiscardPile) {
    return;
  }

  switch (status) {
    case GameStatus::kMainPlayerMustDrawFromStock:
      if (spotType == SpotType::kStockPile) {
        drawTheCardFromTheStockAfterTheDoublePass(manager, c);
      } else {
        manager.UpdateHelpText("Draw a card from the stock pile.");
        keepTheHint(manager, c, "Draw a card from the stock pile.");
      }
      break;
    case GameStatus::kFirstCardOffer:
      if (spotType == SpotType::kDiscardPile) {
        takeTheFirstFaceUpCard(manager, c);
      } else {
        hintOnly(manager, c, 1, false, "Draw from discard pile or pass.");
      }
      break;
    case GameStatus::kMainPlayerDraws:
      if (spotType == SpotType::kMainPlayerHand) {
        hintOnly(manager, c, 2, false, "Draw a card.");
      } else if (spotType == SpotType::kMainOpponentHand) {
        hintOnly(manager, c, 2, false, "This is not your cards");
      } else if (spotType == SpotType::kStockPile) {
        drawFromTheStock(manager, c);
      } else {
        drawFromTheDiscardPile(manager, c);
      }
      break;
    case GameStatus::kMainPlayerDiscards:
      if (spotType == SpotType::kMainPlayerHand) {
        if (c == manager.lastCardRefDrawn) {
          hintOnly(manager, c, 0, true, "You can't discard the card you just drawn.");
        } else {
          discard(manager, c);
        }
      } else if (spotType == SpotType::kMainOpponentHand) {
        hintOnly(manager, c, 0, false, "This is not your cards.");
      } else {
        hintOnly(manager, c, 0, false, "Discard a card.");
      }
      break;
    default:
      break;
  }
}

}  // namespace game

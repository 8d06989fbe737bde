// The turn sequence of a hand and the main button, the one multi-purpose button of the table:
// "PASS" while the first face-up card is on offer, "KNOCK", "GIN" or "BIG GIN" when the main
// player may end the hand. Also the first-card offer with its double pass and automatic draw, the
// stock-pile limit that ends a hand as a draw, and the stock-count label.

#include "game/gameManagerScript.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

// Where "PASS" shows, right of the discard pile, and where a knock text shows, left of the stock
// pile.
constexpr platform::Vec2 kPassButtonPosition{200.0f, 0.0f};
constexpr platform::Vec2 kKnockButtonPosition{-200.0f, 0.0f};

platform::TextLabel* firstLabelAmongChildren(const platform::SceneObject& object) {
  for (platform::SceneObject* child : object.children()) {
    if (auto* label = child->getComponent<platform::TextLabel>()) {
      return label;
    }
    if (auto* label = firstLabelAmongChildren(*child)) {
      return label;
    }
  }
  return nullptr;
}

}  // namespace

// Created hidden; the first-card offer shows it when the deal ends.
void gameManagerScript::InstantiatateMainButtonRef() {
  mainButtonRef = &engine().instantiate(buttonTemplate.build, buttonFolder);
  mainButtonRef->getComponent<platform::RectTransform>()->anchoredPosition = kPassButtonPosition;
  mainButtonRef->name = "mainButtonRef";
  mainButtonRef->getComponent<platform::Button>()->onClick.addListener(
      [this] { MainButtonToDo(); });
  SetMainButtonActive(false);
}

void gameManagerScript::SetMainButtonActive(bool buttonActivated) {
  mainButtonRef->setActive(buttonActivated);
}

void gameManagerScript::UpdateMainButtonText(const std::string& mainButtonTextString) {
  if (platform::TextLabel* label = firstLabelAmongChildren(*mainButtonRef)) {
    label->text = mainButtonTextString;
  }
}

// The turn passes between the two players: the draw step (1) leads to the discard step (2), the
// discard to the opponent's turn (3) and the opponent's turn back to the draw step. The offer's
// states, 0 and -1, are left by their own actions.
void gameManagerScript::SwitchGameStatus(bool changeOfOutlinePicNeeded) {
  if (gameStatus == GameStatus::kMainPlayerDraws) {
    gameStatus = GameStatus::kMainPlayerDiscards;
  } else if (gameStatus == GameStatus::kMainPlayerDiscards) {
    gameStatus = GameStatus::kOpponentsTurn;
  } else if (gameStatus == GameStatus::kOpponentsTurn) {
    gameStatus = GameStatus::kMainPlayerDraws;
  }
  if (changeOfOutlinePicNeeded) {
    if (gameStatus == GameStatus::kMainPlayerDraws) {
      ActivateOutlinesForPic(true);
    } else if (gameStatus == GameStatus::kOpponentsTurn) {
      ActivateOutlinesForPic(false);
    }
  }
}

// Ten melded cards of eleven: the eleventh is the knock's discard.
std::string gameManagerScript::GetCorrectMainButtonText(const CardList& selectedCombi) {
  if (selectedCombi.size() == kCardsPerHand) {
    return "GIN";
  }
  if (selectedCombi.size() == kMaxCardsInHand) {
    return "BIG GIN";
  }
  return "KNOCK";
}

// Asked when the main player's hand has just received its eleventh card. Once shown as a knock
// button, the button stays left of the piles for the rest of the hand.
void gameManagerScript::DisplayKnockButtonIfKnockIsPossible() {
  if (!CheckIfAPlayerCanKnock(selectedCombiForMP, listOfCardsInTheMainPlayerHandRef)) {
    SetMainButtonActive(false);
    return;
  }
  UpdateMainButtonText(GetCorrectMainButtonText(selectedCombiForMP));
  mainButtonRef->getComponent<platform::RectTransform>()->anchoredPosition = kKnockButtonPosition;
  SetMainButtonActive(true);
  mainButtonIsAKnockButton = true;
}

// Both steps run on every press; their guards exclude each other, since the knock button can
// first show in the call that takes the state out of the offer.
void gameManagerScript::MainButtonToDo() {
  ToDoWhenMainButtonIsAKnockButton();
  ToDoWhenMainButtonIsAPassButton();
}

void gameManagerScript::ToDoWhenMainButtonIsAPassButton() {
  if (gameStatus != GameStatus::kFirstCardOffer) {
    return;
  }
  moveLog.record(move("MP", "pass"));
  StartCoroutine(DisplayPassText(passMPText));
  if (mainPlayerPlaysFirst) {
    const MoveEvent decision = opponentDecision("pass");
    if (CheckIfMainOpponentIsDrawingACardFromTheStockPile()) {
      moveLog.record(decision);
      // No help routine: the offer's click area stays lit until the automatic draw.
      ActivateOutlinesForPic(true);
      gameStatus = GameStatus::kMainPlayerMustDrawFromStock;
      SetMainButtonActive(false);
      UpdateHelpText("Your Opponent has passed.\nDraw a card from the stock pile.");
      StartCoroutine(drawACardFromStockPileAutomatically());
    } else {
      ActivateOutlinesForPic(false);
      gameStatus = GameStatus::kOpponentsTurn;
      StartCoroutine(SetHelpTextActive(false, -1, false));
      SetMainButtonActive(false);
      StartCoroutine(ToDoMainOpponentGeneral(false, true, 0.0f));
    }
    return;
  }
  // The opponent passed first; after two passes it draws from the stock pile.
  ActivateOutlinesForPic(false);
  gameStatus = GameStatus::kOpponentsTurn;
  StartCoroutine(SetHelpTextActive(false, -1, false));
  SetMainButtonActive(false);
  StartCoroutine(ToDoMainOpponentGeneral(true, false, 0.0f));
}

// The portrait outline of the player offered the card first is already lit (start-up). The
// opponent's choice is made before the main player's hand is first sorted, so it counts all ten of
// its cards as deadwood.
void gameManagerScript::UpdateMainButtonAndHelpTextAtTheStart() {
  if (mainPlayerPlaysFirst) {
    SetMainButtonActive(true);
    StartCoroutine(SetHelpTextActive(false, 1, false));
    UpdateHelpText("Draw this first card or pass.");
    UpdateMainButtonText("PASS");
    return;
  }
  const MoveEvent decision = opponentDecision("pass");
  if (CheckIfMainOpponentIsDrawingACardFromTheStockPile()) {
    moveLog.record(decision);
    StartCoroutine(DisplayPassText(passMOText));
    ActivateOutlinesForPic(true);
    SetMainButtonActive(true);
    StartCoroutine(SetHelpTextActive(false, 1, false));
    UpdateHelpText("Your Opponent has passed.\nDraw this first card or pass.");
    UpdateMainButtonText("PASS");
    return;
  }
  ActivateOutlinesForPic(false);
  gameStatus = GameStatus::kOpponentsTurn;
  StartCoroutine(ToDoMainOpponentGeneral(false, true, 0.0f));
}

// After a double pass with the main player offered first. The main player may touch the stock
// pile during the waits; the card drawn then is their one card of this state, so the automatic
// draw gives nothing once the state has moved on.
platform::Routine gameManagerScript::drawACardFromStockPileAutomatically() {
  co_await platform::WaitForSeconds{waitBeforeCardBeingAutomaticallyDrawnFromStockPile};
  StartCoroutine(DisplayPassText(passMOText));
  co_await platform::WaitForSeconds{waitBeforeCardBeingAutomaticallyDrawnFromStockPile};
  if (gameStatus != GameStatus::kMainPlayerMustDrawFromStock) {
    co_return;
  }
  const int card = GetCardRefAtTheTopOfStockPile();
  listOfCardsInStockPile.pop_back();
  MoveCardToMainPlayerHand(card);
  StartCoroutine(SetHelpTextActive(false, -1, false));
  DisplayKnockButtonIfKnockIsPossible();
  UpdateStockPileText();
  gameStatus = GameStatus::kMainPlayerDiscards;
  MoveEvent draw = move("MP", "draw", card, "stock");
  draw.forced = true;
  moveLog.record(draw);
}

// Asked after every discard, never after a draw: a player who draws one of the last cards may
// still knock.
bool gameManagerScript::CheckIfEnoughCardInTheStockPileToKeepOnPlaying() const {
  return listOfCardsInStockPile.size() > 2;
}

// The state keeps its value: the player whose discard ended the hand can still be told from it.
void gameManagerScript::ToDoWhenItIsADraw() {
  handIsFinished = true;
  sortButtonObject->setActive(false);
  handResult = HandResult::Draw;
  bonusType = BonusType::None;
  moveLog.record(move(gameStatus == GameStatus::kOpponentsTurn ? "MO" : "MP", "draw-ending"));
  // Reveals both hands and leads to the hand score.
  StartCoroutine(ToDoLayOff(LayOffType::Draw));
}

void gameManagerScript::UpdateStockPileText() {
  stockPileCountText->text = std::to_string(listOfCardsInStockPile.size());
}

MoveEvent gameManagerScript::move(const char* who, const char* what, int card,
                                  const char* pile) const {
  MoveEvent event;
  event.t = engine().time();
  event.who = who;
  event.what = what;
  event.card = card;
  event.pile = pile;
  return event;
}

}  // namespace game

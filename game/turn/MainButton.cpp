// The main button, the one multi-purpose button of the table: "PASS" while the first face-up card
// is on offer, "KNOCK", "GIN" or "BIG GIN" when the main player may end the hand. And the opening
// of the first-card offer when the deal has ended.

#include "game/gameManagerScript.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

// Where "PASS" shows; a knock text shows at (-200, 0), left of the stock pile.
constexpr platform::Vec2 kPassButtonPosition{200.0f, 0.0f};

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

// Minimal for now: the knock (which acts only once the button has shown a knock text) and the pass
// of the first face-up card come with the turn sequence, the opponent and the hand end; until then
// a press changes nothing.
void gameManagerScript::MainButtonToDo() {}

// The portrait outline of the player offered the card first is already lit (start-up).
void gameManagerScript::UpdateMainButtonAndHelpTextAtTheStart() {
  if (mainPlayerPlaysFirst) {
    SetMainButtonActive(true);
    StartCoroutine(SetHelpTextActive(false, 1, false));
    UpdateHelpText("Draw this first card or pass.");
    UpdateMainButtonText("PASS");
    return;
  }
  // Minimal for now: the opponent, offered the card first, would choose by its pile choice between
  // taking the card (its turn then starts, forced to the discard pile) and passing. That choice
  // and the opponent's turn are not built yet, so it always passes.
  StartCoroutine(DisplayPassText(passMOText));
  ActivateOutlinesForPic(true);
  SetMainButtonActive(true);
  StartCoroutine(SetHelpTextActive(false, 1, false));
  UpdateHelpText("Your Opponent has passed.\nDraw this first card or pass.");
  UpdateMainButtonText("PASS");
}

}  // namespace game

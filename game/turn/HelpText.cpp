// The signs that tell the main player what to do: the help text (visible only for important
// messages), the click areas that light where a touch is expected, the portrait outline of the
// player whose turn it is, and the "PASS" labels.

#include "game/gameManagerScript.h"
#include "platform/scene/Engine.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

constexpr double kHelpRoutineStep = 0.2;

}  // namespace

// One help routine at a time holds the help text and the click areas for its 0.2 s step; the
// others wait frame by frame. The caller writes its sentence at once, so a later sentence can sit
// in the label while an earlier routine's visibility still applies.
platform::Routine gameManagerScript::SetHelpTextActive(bool textActivated, int clickAreasToActivate,
                                                       bool importantMessage) {
  (void)textActivated;  // every caller passes false; it never had an effect
  if (handIsFinished) {
    helpTextObject->setActive(false);
    helpTextContainerObject->setActive(false);
    SetAllClickAreasUnactive();
    co_return;
  }
  while (setHelpTextActiveRoutineIsRunning) {
    co_await platform::WaitForNextFrame{};
  }
  setHelpTextActiveRoutineIsRunning = true;
  helpTextObject->setActive(importantMessage);
  helpTextContainerObject->setActive(importantMessage);
  SetAllClickAreasUnactive();

  co_await platform::WaitForSeconds{kHelpRoutineStep};

  if (handIsFinished) {
    // The flag stays set: the hand is over and waiting routines keep waiting.
    helpTextObject->setActive(false);
    helpTextContainerObject->setActive(false);
    SetAllClickAreasUnactive();
    co_return;
  }
  if (clickAreasToActivate != -1) {
    clickAreas[clickAreasToActivate]->setActive(true);
    // The main button's area lights with the discard step's when the button offers a knock.
    if (clickAreasToActivate == 0 && mainButtonRef->activeSelf()) {
      clickAreas[4]->setActive(true);
    }
  }
  setHelpTextActiveRoutineIsRunning = false;
}

void gameManagerScript::UpdateHelpText(const std::string& helpTextString) {
  helpTextObject->getComponent<platform::TextLabel>()->text = helpTextString;
}

void gameManagerScript::SetAllClickAreasUnactive() {
  for (platform::SceneObject* area : clickAreas) {
    area->setActive(false);
  }
}

// Exactly one outline is lit after every call.
void gameManagerScript::ActivateOutlinesForPic(bool activateOutlineForMainPlayer) {
  outlinesForPic[0]->setActive(activateOutlineForMainPlayer);
  outlinesForPic[1]->setActive(!activateOutlineForMainPlayer);
}

platform::Routine gameManagerScript::DisplayPassText(platform::TextLabel* textToUpdate) {
  textToUpdate->text = "PASS";
  co_await platform::WaitForSeconds{congratsTextAppearingTime};
  textToUpdate->text = "";
}

}  // namespace game

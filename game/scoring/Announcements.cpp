// The words of a hand's end and the score labels that run up. Each word waits its step of the
// sequence (congratsTextAppearingTime apart) before it is written, so the knock word, "LAY OFF"
// and the result appear one after another; a later word on the same side replaces the earlier.
// Closing the hand-score menu cancels the words still due, so the labels stay empty after it.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/gameManagerScript.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace game {

platform::Routine gameManagerScript::DisplayCongratulationText(std::string congratsSpecificText,
                                                               int rankToAppear, bool MPText) {
  for (platform::SceneObject* pass : {passMOGO, passMPGO}) {
    if (pass != nullptr) {
      pass->setActive(false);
    }
  }
  // The wait is a routine of its own, so that closing the hand-score menu can cancel it.
  std::erase_if(congratulationWordsDue, [this](platform::RoutineHandle word) {
    return !engine().scheduler().isAlive(word);
  });
  congratulationWordsDue.push_back(StartCoroutine(
      WriteCongratulationText(std::move(congratsSpecificText), rankToAppear, MPText)));
  co_return;
}

platform::Routine gameManagerScript::WriteCongratulationText(std::string congratsSpecificText,
                                                             int rankToAppear, bool MPText) {
  // Step 0 waits too: its word shows in the next frame.
  co_await platform::WaitForSeconds{static_cast<double>(congratsTextAppearingTime) * rankToAppear};
  if (platform::TextLabel* label = MPText ? congratsMPText : congratsMOText) {
    label->text = congratsSpecificText;
  }
}

void gameManagerScript::CancelCongratulationTextsStillDue() {
  for (const platform::RoutineHandle word : congratulationWordsDue) {
    StopCoroutine(word);
  }
  congratulationWordsDue.clear();
}

// About a second whatever the value: the amount grows by the value's share of each frame. The
// frame whose step reaches the value shows the value and ends the run, so a last step that goes
// past it never shows a number above it.
platform::Routine gameManagerScript::DisplayScoreNicely(int scoreToDisplay,
                                                        platform::TextLabel* textToUpdate) {
  if (textToUpdate == nullptr) {
    co_return;
  }
  constexpr double kDuration = 1.0;
  double amount = 0.0;
  while (amount < scoreToDisplay) {
    amount += scoreToDisplay / kDuration * engine().deltaTime();
    if (amount >= scoreToDisplay) {
      break;
    }
    textToUpdate->text = std::to_string(static_cast<long long>(std::floor(amount)));
    co_await platform::WaitForNextFrame{};
  }
  textToUpdate->text = std::to_string(scoreToDisplay);
}

}  // namespace game

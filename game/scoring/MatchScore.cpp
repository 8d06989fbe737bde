// The match totals, one per player, kept in the preference store so that they survive the scene
// load of every hand and the app's end. A key that is not present reads as 0.

#include <string>

#include "game/gameManagerScript.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/TextLabel.h"

namespace game {

// The opponent ends the match at exactly 100; the main player needs more than 100.
bool gameManagerScript::CheckIfOnePlayerHaveReached100Points() const {
  const platform::Preferences& preferences = *services.preferences;
  return preferences.getInt("scoreMO", 0) >= 100 || preferences.getInt("scoreMP", 0) > 100;
}

void gameManagerScript::SetAllScoreToZero() {
  services.preferences->setInt("scoreMP", 0);
  services.preferences->setInt("scoreMO", 0);
}

// Totals that ended a match (the app may have closed on the winning menu) start the next from 0.
void gameManagerScript::UpdateScoreOnMainScreenForMOAndMP() {
  if (CheckIfOnePlayerHaveReached100Points()) {
    SetAllScoreToZero();
  }
  mainPlayerScoreOnMainScreen->text = std::to_string(services.preferences->getInt("scoreMP", 0));
  mainOpponentScoreOnMainScreen->text = std::to_string(services.preferences->getInt("scoreMO", 0));
}

}  // namespace game

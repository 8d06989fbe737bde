// The chosen opponent: read from the preference store at every hand's start and shown in the
// corner of the table. A new choice is stored only when a new game is started from the new-game
// menu, so it is fixed for the whole hand.

#include <string>

#include "game/gameManagerScript.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

// The sixth opponent, of level 6, plays until the player chooses another.
constexpr int kDefaultOpponent = 5;

}  // namespace

void gameManagerScript::UpdateUIAndOpponentChosenAccordingToPreferences() {
  GetOpponentChosenFromPreferences();
  UpdateNameOfOpponentAndStarsInUITopCornerAndMenuNewGame();
  UpdateNameAndLevelOfOpponentInMenu();
  UpdateScoreOnMainScreenForMOAndMP();
}

// Only the new-game menu writes the key, always with an index of the roster; a value from anywhere
// else that is not one is set aside for the default opponent, since every lookup needs a roster
// index.
void gameManagerScript::GetOpponentChosenFromPreferences() {
  int chosen = kDefaultOpponent;
  if (services.preferences->hasKey("opponentChosen")) {
    chosen = services.preferences->getInt("opponentChosen");
    if (chosen < 0 || chosen >= static_cast<int>(listOfAllOpponents.size())) {
      platform::debugLog("the stored opponentChosen " + std::to_string(chosen) +
                         " is not an opponent of the roster; playing against opponent " +
                         std::to_string(kDefaultOpponent));
      chosen = kDefaultOpponent;
    }
  }
  opponentChosen = chosen;
  opponentChosenIfNewGameInNewGameMenuCicked = chosen;
}

// The table's corner and the hand-score menu's second caption.
void gameManagerScript::UpdateNameOfOpponentAndStarsInUITopCornerAndMenuNewGame() {
  const OpponentDetails& opponent = listOfAllOpponents[opponentChosen];
  opponentNameTextMainScreen->text = opponent.name;
  handScoreText[1]->text = opponent.name;
  opponentImageMainScreen->picture = opponent.pic;
}

// Minimal for now: the new-game menu with its name and level labels is not built yet, so there is
// nothing to write; the selection is kept in opponentChosenIfNewGameInNewGameMenuCicked.
void gameManagerScript::UpdateNameAndLevelOfOpponentInMenu() {}

}  // namespace game

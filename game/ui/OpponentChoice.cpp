// The chosen opponent: read from the preference store at every hand's start and shown in the
// corner of the table, and the new-game menu's selector. A new choice is stored only when a new
// game is started from the new-game menu, so it is fixed for the whole hand.

#include <algorithm>
#include <string>

#include "game/gameManagerScript.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

// The sixth opponent, of level 6, plays until the player chooses another.
constexpr int kDefaultOpponent = 5;
// The roster's last index: the previous of the first opponent.
constexpr int kLastOpponent = 9;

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

// The selection under the new-game menu: its portrait, name, level and stars, right at scene
// start and after every press of the selector.
void gameManagerScript::UpdateNameAndLevelOfOpponentInMenu() {
  const OpponentDetails& opponent = listOfAllOpponents[opponentChosenIfNewGameInNewGameMenuCicked];
  if (opponentImageNewGameMenu != nullptr) {
    opponentImageNewGameMenu->picture = opponent.pic;
  }
  if (opponentNameText != nullptr) {
    opponentNameText->text = opponent.name;
  }
  if (opponentLevelText != nullptr) {
    opponentLevelText->text = std::to_string(opponent.opponentLevel);
  }
  DisplayStarsInNewGameMenu(opponent.starNumber);
}

// The selector only moves the selection; the chosen opponent and the stored key wait for a new
// game.
void gameManagerScript::ButtonChooseOpponentInNewGameMenu(bool GoUp) {
  if (GoUp) {
    UpdateOpponentChosenIfOpponentButtonInNewGameMenuClickUp();
  } else {
    UpdateOpponentChosenIfOpponentButtonInNewGameMenuClickDown();
  }
  UpdateNameAndLevelOfOpponentInMenu();
}

void gameManagerScript::UpdateOpponentChosenIfOpponentButtonInNewGameMenuClickDown() {
  const int last = static_cast<int>(listOfAllOpponents.size()) - 1;
  if (opponentChosenIfNewGameInNewGameMenuCicked < last) {
    ++opponentChosenIfNewGameInNewGameMenuCicked;
  } else {
    opponentChosenIfNewGameInNewGameMenuCicked = 0;
  }
}

void gameManagerScript::UpdateOpponentChosenIfOpponentButtonInNewGameMenuClickUp() {
  if (opponentChosenIfNewGameInNewGameMenuCicked > 0) {
    --opponentChosenIfNewGameInNewGameMenuCicked;
  } else {
    opponentChosenIfNewGameInNewGameMenuCicked = kLastOpponent;
  }
}

void gameManagerScript::
    UpdatePreferencesWithOpponentChosenWhenPlayerClickedOnOpponentButtonInNewGameMenu() {
  services.preferences->setInt("opponentChosen", opponentChosenIfNewGameInNewGameMenuCicked);
}

void gameManagerScript::DisplayStarsInNewGameMenu(int numberOfStarsToDisplay) {
  for (platform::SceneObject* star : starNewGameMenu) {
    if (star != nullptr) {
      star->setActive(false);
    }
  }
  const int shown = std::clamp(numberOfStarsToDisplay, 0, static_cast<int>(starNewGameMenu.size()));
  for (int i = 0; i < shown; ++i) {
    if (starNewGameMenu[static_cast<std::size_t>(i)] != nullptr) {
      starNewGameMenu[static_cast<std::size_t>(i)]->setActive(true);
    }
  }
}

}  // namespace game

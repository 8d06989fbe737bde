// The menu buttons of the table and of the pop-ups. Each only asks for the pop-up's slide, which
// waits its turn in the pop-up queue, so a press never blocks a frame.

#include "game/GameSceneName.h"
#include "game/audio/SettingMenu.h"
#include "game/gameManagerScript.h"
#include "game/ui/AdvertComponent.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"
#include "platform/services/UrlOpener.h"

namespace game {

// The panel shows the switches as they stand before it slides in.
void gameManagerScript::ButtonSettingToDo() {
  if (settingMenuScript != nullptr) {
    settingMenuScript->BuildSettingMenu();
  }
  StartCoroutine(ShowPopUp(settingMenu, true));
}

void gameManagerScript::SettingMenuClose() { StartCoroutine(HidePopUp(settingMenu, true, false)); }

void gameManagerScript::ButtonStatisticsToDo() { StartCoroutine(ShowPopUp(statisticsMenu, true)); }

void gameManagerScript::StatisticsMenuClose() {
  StartCoroutine(HidePopUp(statisticsMenu, true, false));
}

void gameManagerScript::ButtonNewGameToDo() { StartCoroutine(ShowPopUp(newGameMenu, true)); }

void gameManagerScript::NewGameMenuClose() { StartCoroutine(HidePopUp(newGameMenu, true, false)); }

void gameManagerScript::ButtonStoreToDo() { StartCoroutine(ShowPopUp(storeMenu, true)); }

void gameManagerScript::StoreMenuClose() { StartCoroutine(HidePopUp(storeMenu, true, false)); }

void gameManagerScript::ButtonRulesToDo() { StartCoroutine(ShowPopUp(rulesMenu, true)); }

// The settings panel stays open under the rules, so the pause and the dimming stay too. The rules
// can also be open alone (their button was pressed as the settings panel slid out, and that
// panel's closing has unpaused already): then they close like any other panel, or the dimming
// would stay over every button with nothing left to close it. Which it is, is known only when the
// hide's turn comes: a press on either panel may queue its slide behind another.
void gameManagerScript::RulesMenuClose() {
  if (rulesMenu != nullptr) {
    QueuePopUpSlide(HideRulesMenuInItsTurn(), false);
  }
}

platform::Routine gameManagerScript::HideRulesMenuInItsTurn() {
  const bool overSettings = settingMenu != nullptr && settingMenu->activeSelf();
  co_await SlidePopUpOut(rulesMenu, !overSettings, overSettings);
}

// The advert is only asked for: shown or not, the next hand is dealt in this same press. The
// totals and the opponent reach the store in one write, so a crash cannot leave a new match's
// totals with the old opponent.
void gameManagerScript::ButtonNewGameInNewGameMenu() {
  {
    platform::Preferences::Batch batch(*services.preferences);
    SetAllScoreToZero();
    UpdatePreferencesWithOpponentChosenWhenPlayerClickedOnOpponentButtonInNewGameMenu();
  }
  if (auto* adverts = getComponent<AdvertComponent>()) {
    adverts->showInterstitial();
  }
  engine().loadScene(kGameSceneName);
}

void gameManagerScript::MoreGames() {
  if (services.urls != nullptr && !developerPageUrl.empty()) {
    services.urls->open(developerPageUrl);
  }
}

void gameManagerScript::RateGames() {
  if (services.urls != nullptr && !appPageUrl.empty()) {
    services.urls->open(appPageUrl);
  }
}

}  // namespace game

// The pop-ups slide in from the right over the dimmed table and out to the left. One pop-up
// animation at a time: each waits for the busy flag, which card flights share, and holds it for
// its whole length, so pop-ups opened or closed together play one after another in the order they
// were asked for. Also the table's clean-up at the end of a hand.

#include "game/gameManagerScript.h"
#include "game/ui/CoreStaticMove.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

constexpr platform::Vec2 kPopUpEntry{800.0f, 0.0f};
constexpr platform::Vec2 kPopUpRest{0.0f, 0.0f};
constexpr platform::Vec2 kPopUpExit{-800.0f, 0.0f};
constexpr float kSlideDuration = 0.4f;
// The opacity tween's duration argument; its fade lasts about 0.7 * 0.7 s.
constexpr float kBackgroundFade = 0.7f;
constexpr float kBackgroundOpacity = 0.6f;
constexpr double kPopUpAnimation = 0.7;

}  // namespace

platform::Routine gameManagerScript::ShowPopUp(platform::SceneObject* popUpToDisplay,
                                               bool gameMustBePaused) {
  if (popUpToDisplay == nullptr) {
    co_return;
  }
  // The pause comes at once, even while the opening waits its turn.
  if (gameMustBePaused) {
    gameIsPaused = true;
    ++pausingPopUpsWaiting;
  }
  while (anAnimationIsRunning) {
    co_await platform::WaitForNextFrame{};
  }
  if (gameMustBePaused) {
    --pausingPopUpsWaiting;
  }
  anAnimationIsRunning = true;
  popUpToDisplay->setActive(true);
  StartCoroutine(CoreStaticMove::ChangeObjectOpacity(menuBackground, true, kBackgroundOpacity,
                                                     kBackgroundFade));
  if (auto* rect = popUpToDisplay->getComponent<platform::RectTransform>()) {
    rect->anchoredPosition = kPopUpEntry;
  }
  StartCoroutine(CoreStaticMove::MoveObjectFromAToB(popUpToDisplay, kPopUpRest, moveWithBounce,
                                                    kSlideDuration));
  co_await platform::WaitForSeconds{kPopUpAnimation};
  anAnimationIsRunning = false;
}

platform::Routine gameManagerScript::HidePopUp(platform::SceneObject* popUpToHide,
                                               bool gameMustBeUnPaused, bool backgroundMustBeKept) {
  if (popUpToHide == nullptr) {
    co_return;
  }
  while (anAnimationIsRunning) {
    co_await platform::WaitForNextFrame{};
  }
  anAnimationIsRunning = true;
  // Kept, the background stays dimmed for the pop-up that follows.
  if (!backgroundMustBeKept) {
    StartCoroutine(
        CoreStaticMove::ChangeObjectOpacity(menuBackground, false, 0.0f, kBackgroundFade));
  }
  StartCoroutine(
      CoreStaticMove::MoveObjectFromAToB(popUpToHide, kPopUpExit, moveWithBounce, kSlideDuration));
  co_await platform::WaitForSeconds{kPopUpAnimation};
  popUpToHide->setActive(false);
  anAnimationIsRunning = false;
  // A pausing pop-up asked for during the slide-out opens next: touches must not act under it.
  if (gameMustBeUnPaused && pausingPopUpsWaiting == 0) {
    gameIsPaused = false;
  }
}

// At the end of a hand only the two hands stay on the table.
void gameManagerScript::DesactivateAllSceneObjects() {
  for (int cardRef : listOfCardsInTheDiscardPileRef) {
    listOfAllShuffledCards[cardRef].cardObject->setActive(false);
  }
  for (int cardRef : listOfCardsInStockPile) {
    listOfAllShuffledCards[cardRef].cardObject->setActive(false);
  }
  SetMainButtonActive(false);
  if (stockPileCountText != nullptr) {
    stockPileCountText->object().setActive(false);
  }
}

}  // namespace game

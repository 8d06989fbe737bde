// The pop-ups slide in from the right over the dimmed table and out to the left. One pop-up
// animation at a time: the slides wait their turn in one queue, in the order they were asked for,
// and each starts only when the busy flag is clear (card flights share it) and holds it for its
// whole length. Also the table's clean-up at the end of a hand.

#include <algorithm>
#include <utility>

#include "game/gameManagerScript.h"
#include "game/ui/CoreStaticMove.h"
#include "platform/scene/Engine.h"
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
  }
  QueuePopUpSlide(SlidePopUpIn(popUpToDisplay), gameMustBePaused);
}

platform::Routine gameManagerScript::HidePopUp(platform::SceneObject* popUpToHide,
                                               bool gameMustBeUnPaused, bool backgroundMustBeKept) {
  if (popUpToHide == nullptr) {
    co_return;
  }
  QueuePopUpSlide(SlidePopUpOut(popUpToHide, gameMustBeUnPaused, backgroundMustBeKept), false);
}

void gameManagerScript::QueuePopUpSlide(platform::Routine slide, bool pausesTheGame) {
  popUpSlidesWaiting.push_back({std::move(slide), pausesTheGame});
  StartThePopUpSlideWhoseTurnItIs();
  if (!popUpSlidesWaiting.empty() && !engine().scheduler().isAlive(popUpQueueRoutine)) {
    popUpQueueRoutine = StartCoroutine(StartPopUpSlidesInTheirTurn());
  }
}

// Every slide takes the busy flag as it starts, so one call starts one at most.
void gameManagerScript::StartThePopUpSlideWhoseTurnItIs() {
  if (anAnimationIsRunning || popUpSlidesWaiting.empty()) {
    return;
  }
  platform::Routine slide = std::move(popUpSlidesWaiting.front().slide);
  popUpSlidesWaiting.pop_front();
  StartCoroutine(std::move(slide));
}

// Runs while slides wait, begun where the first of them was asked for, so it tests the flag at the
// moment in each frame where that slide would have: a slide that ends hands the flag straight on
// to the next, and a card flight's landing earlier in the frame lets the next start in that frame.
platform::Routine gameManagerScript::StartPopUpSlidesInTheirTurn() {
  while (!popUpSlidesWaiting.empty()) {
    co_await platform::WaitForNextFrame{};
    StartThePopUpSlideWhoseTurnItIs();
  }
}

platform::Routine gameManagerScript::SlidePopUpIn(platform::SceneObject* popUpToDisplay) {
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

platform::Routine gameManagerScript::SlidePopUpOut(platform::SceneObject* popUpToHide,
                                                   bool gameMustBeUnPaused,
                                                   bool backgroundMustBeKept) {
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
  // A pausing pop-up waiting its turn opens next: touches must not act under it.
  const bool aPausingPopUpWaits =
      std::any_of(popUpSlidesWaiting.begin(), popUpSlidesWaiting.end(),
                  [](const PopUpSlideWaiting& waiting) { return waiting.pausesTheGame; });
  if (gameMustBeUnPaused && !aPausingPopUpWaits) {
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

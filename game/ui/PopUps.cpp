// The pop-ups slide in from the right over the dimmed table and out to the left, from and to just
// outside the screen on the widest ones. One pop-up animation at a time: the slides wait their
// turn in one queue, in the order they were asked for, and each starts only when the busy flag is
// clear (card flights share it) and holds it for its whole length. Also the table's clean-up at
// the end of a hand.

#include <algorithm>
#include <utility>

#include "game/gameManagerScript.h"
#include "game/ui/CoreStaticMove.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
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

// Where a pop-up enters (from the right) or leaves to (on the left): the described point, unless
// the screen is so wide (above about 1.85:1 for the menus' canvas) that part of the pop-up would
// still show there; then the nearest point beyond it from which none does, so the slide keeps its
// curve and its time and only starts or ends further out.
platform::Vec2 slideEnd(const platform::SceneObject& popUp, platform::Vec2 described) {
  const platform::Engine& engine = popUp.engine();
  const platform::Vec2 screen{static_cast<float>(engine.screenWidth()),
                              static_cast<float>(engine.screenHeight())};
  const auto* rect = popUp.getComponent<platform::RectTransform>();
  const auto placed = platform::resolveUi(popUp, screen);
  if (rect == nullptr || !placed || placed->canvas->mode != platform::Canvas::Mode::Screen ||
      popUp.localScale.x <= 0.0f) {
    return described;
  }
  // The pop-up's pixels with its anchored x (in its parent's units) at the described point.
  const float pixelsPerUnit = placed->unitScale.x / popUp.localScale.x;
  const float left = placed->rect.x + (described.x - rect->anchoredPosition.x) * pixelsPerUnit;
  const float right = left + placed->rect.width;
  if (described.x > 0.0f && left < screen.x) {
    return {described.x + (screen.x - left) / pixelsPerUnit, described.y};
  }
  if (described.x < 0.0f && right > 0.0f) {
    return {described.x - right / pixelsPerUnit, described.y};
  }
  return described;
}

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
    rect->anchoredPosition = slideEnd(*popUpToDisplay, kPopUpEntry);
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
  StartCoroutine(CoreStaticMove::MoveObjectFromAToB(popUpToHide, slideEnd(*popUpToHide, kPopUpExit),
                                                    moveWithBounce, kSlideDuration));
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

/*
 * Runs one hint from press to disappearance. A press records the situation, the observation and a
 * seeded deliberation; updates advance that deliberation until its best decision becomes the hint
 * line and the lit card or button. `askedIn` ties these together: while it is set no new hint can
 * start, and once the situation differs from it the hint is cleared. The test for whether the main
 * player is to decide stands apart from the button, and the hand review uses it too.
 */
#include "game/coach/Hint.h"

#include <algorithm>

#include "game/coach/ObservationOf.h"
#include "game/gameManagerScript.h"
#include "game/scoring/Statistics.h"
#include "game/ui/Captions.h"
#include "game/ui/PlayOptions.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

bool shown(const platform::SceneObject* object) {
  return object != nullptr && object->activeInHierarchy();
}

// Changes only the alpha, on the object's own image and on labels of its direct children; deeper
// labels are not reached.
void setOpacity(platform::SceneObject& object, float opacity) {
  if (auto* image = object.getComponent<platform::Image>()) image->color.a = opacity;
  for (platform::SceneObject* child : object.children()) {
    if (auto* label = child->getComponent<platform::TextLabel>()) label->color.a = opacity;
  }
}

}  // namespace

bool hintCanBeAsked(const gameManagerScript& manager) {
  return !manager.gameIsPaused && !manager.anAnimationIsRunning && mainPlayerDecides(manager);
}

bool mainPlayerDecides(const gameManagerScript& manager) {
  if (manager.handIsFinished || manager.cardArdBeingDealedAtTheStart) {
    return false;
  }
  // The turn status alone is not enough: the hand must also hold ten cards to draw or eleven to
  // discard. In the discard step with ten cards, the drawn card is not in the hand yet and the
  // answer is no.
  const int cards = manager.listOfCardsInTheMainPlayerHandRef.size();
  switch (manager.gameStatus) {
    case GameStatus::kFirstCardOffer:
      return cards == kCardsPerHand && shown(manager.mainButtonRef);
    case GameStatus::kMainPlayerMustDrawFromStock:
    case GameStatus::kMainPlayerDraws:
      return cards == kCardsPerHand;
    case GameStatus::kMainPlayerDiscards:
      return cards == kMaxCardsInHand;
    default:
      return false;
  }
}

std::string hintText(const strategy::Observation& seen, const strategy::Decision& decision) {
  using Kind = strategy::Decision::Kind;
  switch (decision.kind) {
    case Kind::Pass:
      return "Hint: pass";
    case Kind::TakeFaceUp:
    case Kind::TakeDiscard:
      return "Hint: take the " + cardName(decision.card);
    case Kind::DrawStock:
      return "Hint: draw from the stock pile";
    case Kind::Knock:
      return "Hint: knock";
    case Kind::Discard: {
      std::string text = "Hint: discard the " + cardName(decision.card);
      // `seen` must be the observation the decision was made from, since the legal moves are
      // worked out again from it to learn whether a knock was open.
      const std::vector<strategy::Decision> open = strategy::legalDecisions(seen);
      if (std::any_of(open.begin(), open.end(),
                      [](const strategy::Decision& d) { return d.kind == Kind::Knock; })) {
        text += " (keep playing)";
      }
      return text;
    }
  }
  return {};
}

void HintButton::onSceneStart() {
  manager = engine().findComponent<gameManagerScript>();
  // Without preferences the option keeps its default, on.
  if (manager != nullptr && manager->services.preferences != nullptr) {
    optionOn = readPlayOptions(*manager->services.preferences).hintButton;
  }
  showButton();
}

void HintButton::setShown(bool on) {
  optionOn = on;
  // Switching off also drops a hint in progress, so nothing stays lit with the button hidden.
  if (!on) clear();
  showButton();
}

HintButton::Situation HintButton::situationNow() const {
  // The order of the hand is left out on purpose of the comparison's result: sorting the cards
  // keeps the hint, and litCard finds the card again by its face.
  return {manager->moveLog.events.size(), manager->gameStatus, manager->handIsFinished,
          manager->listOfCardsInTheMainPlayerHandRef.size()};
}

void HintButton::showButton() {
  const bool visible = optionOn && manager != nullptr && !manager->handIsFinished;
  if (button.activeSelf() != visible) button.setActive(visible);
  if (!visible) return;
  // A set `askedIn` keeps the button inactive both while the hint is being worked out and while it
  // is shown.
  const bool active = hintCanBeAsked(*manager) && !askedIn;
  if (auto* pressable = button.getComponent<platform::Button>()) pressable->interactable = active;
  setOpacity(button, active ? 1.0f : kInactiveOpacity);
}

void HintButton::onUpdate() {
  if (manager == nullptr) return;
  // Checked before the deliberation advances; otherwise one begun for an earlier situation could
  // finish now and show an outdated hint.
  if (askedIn && !(*askedIn == situationNow())) clear();
  if (deliberation) {
    deliberation->advance(kSamplesPerFrame);
    if (deliberation->done()) finish();
  }
  showButton();
}

void HintButton::press() {
  if (manager == nullptr || !optionOn || askedIn || !hintCanBeAsked(*manager)) return;
  askedIn = situationNow();
  // Kept as a member because finish() may run frames later and must word the hint from this same
  // observation.
  seen = observationOf(*manager, Seat::MainPlayer);
  deliberation.emplace(seen, decisionSeedOf(*manager, Seat::MainPlayer));
  // The guard above lets one press through per situation, so repeated presses do not add to the
  // statistics.
  if (manager->services.preferences != nullptr) {
    recordHintInStatistics(*manager->services.preferences, manager->opponentChosen,
                           manager->opponentIsExpert);
  }
  // The first samples are played within the press, so a short deliberation shows its hint without
  // the "thinking" line.
  deliberation->advance(kSamplesPerFrame);
  if (deliberation->done()) {
    finish();
  } else {
    line.text = "Hint: thinking...";
  }
  showButton();
}

void HintButton::finish() {
  // The decision is taken out before the reset, which destroys the deliberation.
  shownHint = deliberation->assessment().best();
  deliberation.reset();
  line.text = hintText(seen, *shownHint);
}

void HintButton::clear() {
  // Clearing `askedIn` is what allows another press; the callers run showButton() afterwards to
  // make the button follow.
  askedIn.reset();
  deliberation.reset();
  shownHint.reset();
  line.text.clear();
}

int HintButton::litCard() const {
  if (!shownHint || manager == nullptr) return -1;
  using Kind = strategy::Decision::Kind;
  switch (shownHint->kind) {
    case Kind::DrawStock:
      // The back of a pile's list is its top card.
      return manager->listOfCardsInStockPile.empty() ? -1 : manager->listOfCardsInStockPile.back();
    case Kind::TakeFaceUp:
    case Kind::TakeDiscard:
      return manager->listOfCardsInTheDiscardPileRef.empty()
                 ? -1
                 : manager->listOfCardsInTheDiscardPileRef.back();
    case Kind::Discard:
      // The hint names a face but the table lights a card reference, so the hand is searched for
      // the reference dealt with that face.
      for (int cardRef : manager->listOfCardsInTheMainPlayerHandRef) {
        if (manager->cardDealingOrder[cardRef] == shownHint->card) return cardRef;
      }
      return -1;
    default:
      return -1;
  }
}

bool HintButton::litsMainButton() const {
  return shownHint && (shownHint->kind == strategy::Decision::Kind::Pass ||
                       shownHint->kind == strategy::Decision::Kind::Knock);
}

}  // namespace game

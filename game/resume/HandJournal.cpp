/*
 * Reduces the table to a checksum, works out which press lies behind a move, and tests and makes
 * presses. A press is tied to its moment by the length of the move log, which must be the same
 * again before it may act. makePress checks nothing itself, so pressActsNow has to hold just
 * before it is called.
 */
#include "game/resume/HandJournal.h"

#include "game/gameManagerScript.h"
#include "game/table/cardManagerScript.h"
#include "game/turn/PressTargets.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

// FNV-1a over the values, each as eight bytes.
class Checksum {
 public:
  void add(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    // Lowest byte first by shifting, so the result does not depend on the machine's byte order.
    for (int i = 0; i < 8; ++i) {
      hash = (hash ^ (bits & 0xFF)) * 0x100000001B3ull;
      bits >>= 8;
    }
  }
  // The length goes in first, so "ab" then "c" differs from "a" then "bc". The unsigned cast keeps
  // the sum the same whether char is signed or not.
  void add(std::string_view text) {
    add(static_cast<std::int64_t>(text.size()));
    for (const char c : text) add(static_cast<unsigned char>(c));
  }
  template <typename List>
  void addList(const List& list) {
    // The count marks where a list ends: {1, 2}, {3} feeds 2 1 2 1 3, while {1}, {2, 3} feeds 1 1
    // 2 2 3, so a card changing lists changes the sum.
    add(static_cast<std::int64_t>(list.size()));
    for (const int value : list) add(value);
  }
  std::uint64_t value() const { return hash; }

 private:
  std::uint64_t hash = 0xCBF29CE484222325ull;
};

bool shownAndInteractable(const platform::SceneObject* object) {
  if (object == nullptr || !object->activeInHierarchy() || object->isPendingRemoval()) {
    return false;
  }
  const auto* button = object->getComponent<platform::Button>();
  return button != nullptr && button->interactable;
}

// Needs an object with a Button; neither is checked here, nor is interactable.
void click(platform::SceneObject* object) {
  object->getComponent<platform::Button>()->onClick.invoke();
}

}  // namespace

// The order and choice of values define the checksum: changing either makes sums stored earlier
// stop matching the same table.
std::uint64_t tableChecksum(const gameManagerScript& manager) {
  Checksum sum;
  sum.addList(manager.cardDealingOrder);
  sum.addList(manager.listOfCardsInTheMainPlayerHandRef);
  sum.addList(manager.listOfCardsInTheMainOpponentHandRef);
  sum.addList(manager.listOfCardsInStockPile);
  sum.addList(manager.listOfCardsInTheDiscardPileRef);
  sum.addList(manager.cardsAsShown());
  sum.add(static_cast<std::int64_t>(manager.arrangedByHand));
  for (const std::int64_t value :
       {std::int64_t{manager.gameStatus}, std::int64_t{manager.cardsAreSortedByRank},
        std::int64_t{manager.lastCardRefDrawn}, std::int64_t{manager.handIsFinished},
        std::int64_t{manager.mainPlayerHasKnocked}, std::int64_t{manager.mainPlayerPlaysFirst},
        std::int64_t{manager.opponentChosen}, std::int64_t{manager.currentRound},
        static_cast<std::int64_t>(manager.handResult)}) {
    sum.add(value);
  }
  sum.add(static_cast<std::int64_t>(manager.moveLog.events.size()));
  for (const MoveEvent& event : manager.moveLog.events) {
    sum.add(event.who);
    sum.add(event.what);
    sum.add(event.card);
    sum.add(event.pile);
    sum.add(event.forced);
    // A missing hand adds nothing, whereas an empty one adds its count of 0.
    if (event.hand) sum.addList(*event.hand);
    sum.add(event.stockTop);
    sum.add(event.discardTop);
    // -1 stands for a missing round, and below for a missing random flag, apart from its 0 and 1.
    sum.add(event.currentRound.value_or(-1));
    sum.add(event.random ? static_cast<int>(*event.random) : -1);
  }
  return sum.value();
}

// Yields only main button and card presses, never Sort or Arrange. An index past the log's end
// throws.
std::optional<JournalPress> pressBehind(const MoveLog& log, std::size_t i) {
  const MoveEvent& event = log.events.at(i);
  if (event.who != "MP" || event.forced) {
    return std::nullopt;
  }
  // Entry i was added when the log held i moves, so the press behind entry 4 has at = 4.
  const int at = static_cast<int>(i);
  if (event.what == "pass" || event.what == "knock") {
    return JournalPress{JournalPress::Kind::MainButton, -1, at, false};
  }
  // With a knock at entry 4 and its discard at entry 5, only entry 4 gives a press; making it
  // again brings the discard along.
  const bool knocksDiscard = event.what == "discard" && i > 0 && log.events[i - 1].who == "MP" &&
                             log.events[i - 1].what == "knock";
  if ((event.what == "take" || event.what == "draw" || event.what == "discard") && !knocksDiscard &&
      event.card >= 0) {
    return JournalPress{JournalPress::Kind::Card, event.card, at, false};
  }
  return std::nullopt;
}

bool pressActsNow(const gameManagerScript& manager, const JournalPress& press) {
  // A negative at converts to a huge unsigned number and so matches no log size.
  if (static_cast<std::size_t>(press.at) != manager.moveLog.events.size()) {
    return false;
  }
  switch (press.kind) {
    case JournalPress::Kind::Card:
      return pressWouldActOnCard(manager, press.card);
    case JournalPress::Kind::MainButton:
      return !manager.gameIsPaused && shownAndInteractable(manager.mainButtonRef);
    case JournalPress::Kind::Sort:
      // A sort made during the deal is refused after it, and the other way round.
      return !manager.gameIsPaused && press.dealing == manager.cardArdBeingDealedAtTheStart &&
             shownAndInteractable(manager.sortButtonObject);
    case JournalPress::Kind::Arrange:
      return !manager.gameIsPaused && !manager.anAnimationIsRunning &&
             manager.listOfCardsInTheMainPlayerHandRef.contains(press.card);
  }
  return false;
}

void makePress(gameManagerScript& manager, const JournalPress& press) {
  switch (press.kind) {
    case JournalPress::Kind::Card:
      manager.cardManagerScript[press.card]->ToDoOnMouseDown();
      break;
    case JournalPress::Kind::MainButton:
      click(manager.mainButtonRef);
      break;
    case JournalPress::Kind::Sort:
      click(manager.sortButtonObject);
      break;
    case JournalPress::Kind::Arrange:
      // The cards are sent to their spots only when the call reports true.
      if (manager.moveCardInHandOrder(press.card, press.place)) {
        manager.StartCoroutine(manager.MoveCardToTheCorrectMainPlayerSpot());
      }
      break;
  }
}

}  // namespace game

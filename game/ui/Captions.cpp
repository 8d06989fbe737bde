/*
 * Turns the hand's move log into short texts. captionOf maps one event to its text, or to an empty
 * string that its callers skip; captionsOf walks the whole log, while OpponentCaptions reads on
 * from where it stopped and passes texts from the newest label to the older one.
 */
#include "game/ui/Captions.h"

#include <array>

#include "game/gameManagerScript.h"
#include "game/table/CardNumbering.h"
#include "platform/scene/Engine.h"
#include "platform/ui/TextLabel.h"

namespace game {

namespace {

// Indexed by rank, A at 1 to K at 13; slot 0 is a filler.
constexpr std::array<const char*, 14> kRanks = {"?", "A", "2", "3",  "4", "5", "6",
                                                "7", "8", "9", "10", "J", "Q", "K"};
// In the order of the faces' suits: clubs, diamonds, spades, hearts.
constexpr std::array<const char*, 4> kSuits = {"\xE2\x99\xA3", "\xE2\x99\xA6", "\xE2\x99\xA0",
                                               "\xE2\x99\xA5"};

// A move names its card by place in the deal, so the face number is looked up in cardDealingOrder
// first.
std::string nameOfCard(const gameManagerScript& manager, int cardRef) {
  if (cardRef < 0 || cardRef >= static_cast<int>(manager.cardDealingOrder.size())) {
    return "";
  }
  return cardName(manager.cardDealingOrder[static_cast<std::size_t>(cardRef)]);
}

}  // namespace

std::string cardName(int faceNumber) {
  if (faceNumber < 0 || faceNumber >= kNumberOfCards) {
    return "";
  }
  return std::string(kRanks[static_cast<std::size_t>(CardNumbering::rank(faceNumber))]) +
         kSuits[static_cast<std::size_t>(CardNumbering::color(faceNumber))];
}

std::string captionOf(const gameManagerScript& manager, const std::vector<MoveEvent>& events,
                      std::size_t index) {
  const MoveEvent& event = events[index];
  if (event.who != "MO") {
    return "";
  }
  if (event.what == "pass") {
    return "Passed";
  }
  if (event.what == "knock") {
    return "Knocked";
  }
  if ((event.what == "take" || event.what == "draw") && event.pile == "discard") {
    return "Took " + nameOfCard(manager, event.card);
  }
  if (event.what == "draw" && event.pile == "stock") {
    return "Drew from the stock";
  }
  if (event.what == "discard") {
    // Testing before decrementing keeps the unsigned index from wrapping: index 5 visits 4 down to
    // 0, index 0 visits nothing. Only the opponent's nearest earlier move counts, so knock then
    // discard gives no caption, draw then discard gives one.
    for (std::size_t i = index; i-- > 0;) {
      if (events[i].who == "MO") {
        if (events[i].what == "knock") return "";
        break;
      }
    }
    return "Discarded " + nameOfCard(manager, event.card);
  }
  return "";
}

std::vector<Caption> captionsOf(const gameManagerScript& manager) {
  std::vector<Caption> captions;
  const std::vector<MoveEvent>& events = manager.moveLog.events;
  for (std::size_t i = 0; i < events.size(); ++i) {
    std::string text = captionOf(manager, events, i);
    if (!text.empty()) captions.push_back({events[i].t, std::move(text)});
  }
  return captions;
}

void OpponentCaptions::onSceneStart() { manager = engine().findComponent<gameManagerScript>(); }

void OpponentCaptions::show(std::string text) {
  before.text = std::move(newest.text);
  newest.text = std::move(text);
}

void OpponentCaptions::onUpdate() {
  if (manager == nullptr) {
    return;
  }
  const std::vector<MoveEvent>& events = manager->moveLog.events;
  for (; movesRead < events.size(); ++movesRead) {
    std::string text = captionOf(*manager, events, movesRead);
    if (text.empty()) {
      continue;
    }
    // A later caption releases the waiting one first, which keeps the labels in log order. Moves
    // without a caption leave it waiting.
    if (waitingCard != nullptr) {
      show(std::move(waiting));
      waitingCard = nullptr;
    }
    const MoveEvent& event = events[movesRead];
    const int card = event.card;
    // A discard without a scene object has no position to watch, so its caption shows at once.
    if (event.what == "discard" && card >= 0 &&
        card < static_cast<int>(manager->listOfAllShuffledCards.size()) &&
        manager->listOfAllShuffledCards[static_cast<std::size_t>(card)].cardObject != nullptr) {
      waiting = std::move(text);
      waitingCard = manager->listOfAllShuffledCards[static_cast<std::size_t>(card)].cardObject;
      waitingFrom = waitingCard->position;
    } else {
      show(std::move(text));
    }
  }
  // For a discard logged in this same update the positions are still equal, so its caption shows
  // in the next update at the earliest.
  if (waitingCard != nullptr && waitingCard->position != waitingFrom) {
    show(std::move(waiting));
    waitingCard = nullptr;
  }
}

}  // namespace game

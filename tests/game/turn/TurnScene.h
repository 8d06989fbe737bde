#pragma once
// A hand on the real table with the cards a test chooses: the main player's ten (card references
// 0..9), the opponent's ten (10..19), the stock pile's top cards (50 the top, then 49, ...) and the
// face-up card (51). The rest of the stock is whatever completes the shuffle. Draws after the
// shuffle (the opponent's random discards) come from `laterDraws`, then from a seeded fallback.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/table/cardManagerScript.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/table/TableScene.h"

namespace game::test {

struct Deal {
  bool mainPlayerFirst = true;
  std::string_view mainPlayer;
  std::string_view opponent;
  std::string_view stockTop;  // from the top down
  std::string_view faceUp;
};

class TurnScene : public TableScene {
 public:
  void load(const Deal& deal, std::vector<int> laterDraws = {}, int opponentChosen = 5) {
    storeWhoPlaysFirst(deal.mainPlayerFirst);
    preferences.setInt("opponentChosen", opponentChosen);
    std::map<int, int> fixed;
    fixFaces(fixed, 0, deal.mainPlayer);
    fixFaces(fixed, 10, deal.opponent);
    int ref = 50;
    for (const std::string& code : splitCodes(deal.stockTop)) fixed[ref--] = faceOf(code);
    fixFaces(fixed, 51, deal.faceUp);
    std::vector<int> draws = shuffleDraws(singleCycleOrder(fixed));
    draws.insert(draws.end(), laterDraws.begin(), laterDraws.end());
    random.setSource(std::make_unique<platform::ReplaySource>(
        std::move(draws), platform::ReplaySource::OnMismatch::LogAndFallBack));
    TableScene::load();
    finishDeal();
  }

  // The card reference of a card code in this deal.
  int ref(std::string_view code) {
    const int face = faceOf(code);
    for (int c = 0; c < kNumberOfCards; ++c) {
      if (manager().cardDealingOrder[c] == face) return c;
    }
    ADD_FAILURE() << code << " is not dealt";
    return -1;
  }

  void touch(int cardRef) { manager().cardManagerScript[cardRef]->ToDoOnMouseDown(); }
  ::testing::AssertionResult press(int cardRef) {
    return harness.pressObject(*manager().listOfAllShuffledCards[cardRef].cardObject);
  }
  ::testing::AssertionResult pressMainButton() { return harness.pressObject("mainButtonRef"); }
  // Presses the stock pile; which card of the stack the press finds is the table's business.
  ::testing::AssertionResult pressStock() {
    for (int c : manager().listOfCardsInStockPile) {
      if (harness.pressPointOf(*manager().listOfAllShuffledCards[c].cardObject)) return press(c);
    }
    return ::testing::AssertionFailure() << "no stock card can be pressed";
  }

  std::string helpText() {
    return manager().helpTextObject->getComponent<platform::TextLabel>()->text;
  }
  bool helpShown() { return manager().helpTextObject->activeSelf(); }
  std::vector<int> litAreas() {
    std::vector<int> lit;
    for (int i = 0; i < 5; ++i) {
      if (manager().clickAreas[i]->activeSelf()) lit.push_back(i);
    }
    return lit;
  }
  // The main player's outline lit (and the opponent's not), or the other way round.
  bool mainPlayerOutlined() {
    EXPECT_NE(manager().outlinesForPic[0]->activeSelf(), manager().outlinesForPic[1]->activeSelf());
    return manager().outlinesForPic[0]->activeSelf();
  }

  // The log as "MP pass; MO draw stock forced; ..." for comparing a whole road at once.
  std::string moves(std::size_t from = 0) {
    std::string text;
    const auto& events = manager().moveLog.events;
    for (std::size_t i = from; i < events.size(); ++i) {
      if (!text.empty()) text += "; ";
      text += events[i].who + " " + events[i].what;
      if (!events[i].pile.empty()) text += " " + events[i].pile;
      if (events[i].forced) text += " forced";
    }
    return text;
  }

  // Every card lies in exactly one hand or pile, and a card's spot type says which. At the end of
  // a knocked hand the melded and laid-off cards of both hands lie on the lay-off spots.
  void expectEveryCardOnce() {
    gameManagerScript& m = manager();
    std::vector<int> seen(kNumberOfCards, 0);
    auto count = [&](const auto& list, int spotType) {
      const bool hand =
          spotType == SpotType::kMainPlayerHand || spotType == SpotType::kMainOpponentHand;
      for (int c : list) {
        ++seen[c];
        const int actual = m.listOfAllShuffledCards[c].spotType;
        if (hand && m.handIsFinished && actual == SpotType::kOther) continue;
        EXPECT_EQ(actual, spotType) << "card " << c;
      }
    };
    count(m.listOfCardsInTheMainPlayerHandRef, SpotType::kMainPlayerHand);
    count(m.listOfCardsInTheMainOpponentHandRef, SpotType::kMainOpponentHand);
    count(m.listOfCardsInStockPile, SpotType::kStockPile);
    count(m.listOfCardsInTheDiscardPileRef, SpotType::kDiscardPile);
    for (int c = 0; c < kNumberOfCards; ++c) EXPECT_EQ(seen[c], 1) << "card " << c;
  }

  // Leaves only the top `n` cards in the stock pile: the others go under the discard pile.
  void leaveInStock(int n) {
    gameManagerScript& m = manager();
    auto& stock = m.listOfCardsInStockPile;
    const auto moved = static_cast<std::ptrdiff_t>(stock.size()) - n;
    for (auto it = stock.begin(); it != stock.begin() + moved; ++it) {
      m.listOfAllShuffledCards[*it].spotRef = SpotNumbering::kDiscardPile;
      m.listOfAllShuffledCards[*it].spotType = SpotType::kDiscardPile;
      m.listOfAllShuffledCards[*it].clickable = false;
    }
    auto& pile = m.listOfCardsInTheDiscardPileRef;
    pile.insert(pile.begin(), stock.begin(), stock.begin() + moved);
    stock.erase(stock.begin(), stock.begin() + moved);
  }
};

// Hands used by several tests. The main player holds 34 points of deadwood (QC QD 5C 9D), too many
// to knock after any draw. The opponent holds 2C 3C 4C and 5D 6D 7D with 36 points of deadwood
// (8S 8C KH QS); 9C would leave it 35 after discarding KH, KC 36.
inline constexpr std::string_view kMainPlayerHand = "AS 2S 3S 7H 8H 9H QC QD 5C 9D";
inline constexpr std::string_view kOpponentHand = "2C 3C 4C 5D 6D 7D 8S 8C KH QS";
// The opponent passes the face-up KC (the stock's 9C is better), or takes the face-up 9C.
inline constexpr Deal kOpponentPasses{true, kMainPlayerHand, kOpponentHand, "9C QH 2H", "KC"};
inline constexpr Deal kOpponentTakes{true, kMainPlayerHand, kOpponentHand, "KC QH 2H", "9C"};

inline Deal offeredFirst(Deal deal, bool mainPlayerFirst) {
  deal.mainPlayerFirst = mainPlayerFirst;
  return deal;
}

}  // namespace game::test

// The expert opponent on the table: the switch takes effect only at a new match, which fixes it for
// the whole match, with the expert's mark; and its decisions never read a card it has not seen:
// two tables differing only in the stock's order decide alike.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/turn/GameStatus.h"
#include "game/ui/PlayOptions.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

struct NewMatchRoad {
  const char* name;
  void (gameManagerScript::*press)();
};

void PrintTo(const NewMatchRoad& road, std::ostream* os) { *os << road.name; }

class ExpertSwitch : public ::testing::TestWithParam<NewMatchRoad> {};

TEST_P(ExpertSwitch, TakesEffectAtTheNextNewMatchOnly) {
  TableScene scene;
  const auto newMatch = [&] {
    (scene.manager().*GetParam().press)();
    scene.harness.step(2);
  };
  const auto expert = [&] {
    gameManagerScript& m = scene.manager();
    EXPECT_EQ(m.expertMark->activeInHierarchy(), m.opponentIsExpert);
    return m.opponentIsExpert;
  };
  scene.preferences.setInt("scoreMP", 40);
  writeExpertOpponent(scene.preferences, true);
  scene.load();
  EXPECT_FALSE(expert()) << "the match in play goes on against the described opponent";
  scene.load();
  EXPECT_FALSE(expert());

  newMatch();
  EXPECT_EQ(scene.preferences.getInt("scoreMP", -1), 0);
  EXPECT_EQ(scene.preferences.getInt("matchExpert", -1), 1);
  EXPECT_TRUE(expert());
  writeExpertOpponent(scene.preferences, false);
  scene.load();
  EXPECT_TRUE(expert()) << "the expert's match goes on to its end";

  newMatch();
  EXPECT_FALSE(expert());
  EXPECT_FALSE(scene.preferences.hasKey("matchExpert"));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, ExpertSwitch,
    ::testing::Values(NewMatchRoad{"NewGame", &gameManagerScript::ButtonNewGameInNewGameMenu},
                      NewMatchRoad{"NewMatch", &gameManagerScript::ButtonNewMatchInWinningMenu}),
    [](const auto& info) { return std::string(info.param.name); });

// The first decision of the opponent and its move, with the stock as dealt or reversed.
struct FirstDecision {
  std::vector<strategy::Decision> decided;
  MoveEvent move;
};

struct HiddenCase {
  const char* name;
  // The opponent is offered the first card; otherwise the main player is, and the opponent's turn
  // is begun as after a discard of the main player.
  bool offer;
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class ExpertSeesNoHiddenCard : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(ExpertSeesNoHiddenCard, TablesDifferingOnlyInTheStockOrderDecideAlike) {
  const HiddenCase c = GetParam();
  const auto play = [&](bool reversed) {
    TableScene scene;
    scene.preferences.setInt("matchExpert", 1);
    scene.storeWhoPlaysFirst(!c.offer);
    scene.load();
    gameManagerScript& m = scene.manager();
    FirstDecision first;
    m.expertDecided = [&first](const strategy::Observation&, std::uint64_t,
                               const strategy::Decision& decision) {
      first.decided.push_back(decision);
    };
    if (reversed) {
      std::reverse(m.listOfCardsInStockPile.begin(), m.listOfCardsInStockPile.end());
    }
    scene.finishDeal();
    if (!c.offer) {
      m.gameStatus = GameStatus::kOpponentsTurn;
      m.StartCoroutine(m.ToDoMainOpponentGeneral(false, false, 0.0f));
    }
    scene.harness.advanceSeconds(m.opponentSpeed + 0.1);
    for (const MoveEvent& move : m.moveLog.events) {
      if (move.who == "MO") {
        first.move = move;
        break;
      }
    }
    return first;
  };
  const FirstDecision dealt = play(false);
  const FirstDecision reversed = play(true);
  ASSERT_FALSE(dealt.decided.empty());
  EXPECT_EQ(dealt.decided.front(), reversed.decided.front());
  EXPECT_EQ(dealt.move.what, reversed.move.what);
  EXPECT_EQ(dealt.move.pile, reversed.move.pile);
  // The described opponent would have seen two different stock tops.
  EXPECT_NE(dealt.move.stockTop, reversed.move.stockTop);
  if (dealt.move.pile == "discard") {
    EXPECT_EQ(dealt.move.card, reversed.move.card);
  }
}

INSTANTIATE_TEST_SUITE_P(Decisions, ExpertSeesNoHiddenCard,
                         ::testing::Values(HiddenCase{"TheOffer", true},
                                           HiddenCase{"ThePileChoice", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test

// The record of an ended hand, and the log that keeps one per hand across the scene loads.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/HandLog.h"
#include "game/table/CardCodes.h"
#include "game/table/StateDump.h"
#include "tests/game/table/TableScene.h"

namespace app {
namespace {

using game::test::TableScene;

class HandRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load();
    scene.finishDeal();
  }

  game::gameManagerScript& manager() { return scene.manager(); }

  // The card reference of a code in this deal.
  int ref(const char* code) {
    const std::vector<int>& order = manager().cardDealingOrder;
    return static_cast<int>(std::find(order.begin(), order.end(), *game::parseCardCode(code)) -
                            order.begin());
  }
  game::CardList list(const std::string& codes) {
    game::CardList out;
    for (const std::string& code : game::splitCardCodes(codes)) out.push_back(ref(code.c_str()));
    return out;
  }
  void log(const char* who, const char* what, const char* code = nullptr) {
    game::MoveEvent event;
    event.who = who;
    event.what = what;
    if (code != nullptr) event.card = ref(code);
    manager().moveLog.record(event);
  }

  // The opponent knocked on 3H 4H 5H and the 9s: the main player laid 2H off on the sequence
  // and 9H on the group; the opponent's knock discarded 8D.
  void opponentKnockedAndWasUndercut() {
    game::gameManagerScript& m = manager();
    m.listOfCardsInTheMainOpponentHandRef = list("3H 4H 5H 9C 9D 9S 2C AD KC QC");
    m.listOfCardsInTheMainPlayerHandRef = list("2H 9H 7S 7D 7C AS 2S 3S JD JH");
    m.finalSelectedCombiListMO = {list("2H 3H 4H 5H"), list("9C 9D 9S 9H"), {}};
    m.finalSelectedCombiListMP = {list("7S 7D 7C"), list("AS 2S 3S"), {}};
    m.listOfAddedCardsFromOnePLayerToTheOther = {ref("2H")};
    m.moveLog.events.clear();
    log("MO", "draw", "QC");
    log("MP", "discard", "6H");
    log("MO", "knock");
    log("MO", "discard", "8D");
    m.mainPlayerHasKnocked = false;
    m.handIsFinished = true;
    m.handResult = game::HandResult::MainPlayerWins;
    m.bonusType = game::BonusType::Undercut;
  }

  TableScene scene;
};

TEST_F(HandRecord, SaysWhoKnockedWhatWentAndWhatWasLaidOffInOrder) {
  opponentKnockedAndWasUndercut();
  const nlohmann::json hand = game::dumpHand(manager());
  EXPECT_EQ(hand["knocker"], "MO");
  EXPECT_EQ(hand["handMO"],
            nlohmann::json({"3H", "4H", "5H", "9C", "9D", "9S", "2C", "AD", "KC", "QC"}));
  EXPECT_EQ(hand["handMP"].size(), 10u);
  EXPECT_EQ(hand["handMP"][0], "2H");
  // The knocker's discard after the knock, not the other player's earlier one.
  EXPECT_EQ(hand["discarded"], "8D");
  EXPECT_EQ(hand["meldsMO"],
            nlohmann::json::parse(R"([["2H","3H","4H","5H"],["9C","9D","9S","9H"]])"));
  EXPECT_EQ(hand["meldsMP"], nlohmann::json::parse(R"([["7S","7D","7C"],["AS","2S","3S"]])"));
  // The sequence's lay-off, then the group's, which the game does not list among the added cards.
  EXPECT_EQ(hand["laidOff"], nlohmann::json({"2H", "9H"}));
  EXPECT_EQ(hand["deadwoodMP"], manager().GetDeadwoodPointsForMP());
  EXPECT_EQ(hand["deadwoodMO"], manager().GetDeadwoodPointsForMO());
  EXPECT_EQ(hand["handResult"], 2);
  EXPECT_EQ(hand["bonusType"], 3);
  EXPECT_TRUE(hand["handScore"].is_number_integer());
  ASSERT_EQ(hand["moves"].size(), 4u);
  EXPECT_EQ(hand["moves"][3]["card"], "8D");
}

TEST_F(HandRecord, ADrawHasNoKnockerDiscardMeldsOrLayOff) {
  game::gameManagerScript& m = manager();
  m.handIsFinished = true;
  m.handResult = game::HandResult::Draw;
  m.moveLog.events.clear();
  log("MP", "discard", "6H");
  log("MP", "draw-ending");
  const nlohmann::json hand = game::dumpHand(m);
  EXPECT_EQ(hand["knocker"], nullptr);
  EXPECT_EQ(hand["discarded"], nullptr);
  EXPECT_EQ(hand["meldsMP"], nlohmann::json::array());
  EXPECT_EQ(hand["meldsMO"], nlohmann::json::array());
  EXPECT_EQ(hand["laidOff"], nlohmann::json::array());
  EXPECT_EQ(hand["handMP"].size(), 10u);
  EXPECT_EQ(hand["handResult"], 1);
}

// Every result and bonus is written as its number.
TEST_F(HandRecord, WritesTheResultAndTheBonusAsTheirNumbers) {
  using game::BonusType;
  using game::HandResult;
  struct Case {
    HandResult handResult;
    BonusType bonusType;
    int resultNumber;
    int bonusNumber;
  };
  opponentKnockedAndWasUndercut();
  for (const Case c : {Case{HandResult::NotDecided, BonusType::None, 0, 0},
                       Case{HandResult::Draw, BonusType::Gin, 1, 1},
                       Case{HandResult::MainPlayerWins, BonusType::BigGin, 2, 2},
                       Case{HandResult::MainOpponentWins, BonusType::Undercut, 3, 3}}) {
    manager().handResult = c.handResult;
    manager().bonusType = c.bonusType;
    const nlohmann::json hand = game::dumpHand(manager());
    EXPECT_EQ(hand["handResult"], c.resultNumber);
    EXPECT_EQ(hand["bonusType"], c.bonusNumber);
  }
}

TEST_F(HandRecord, ABigGinKnockDiscardsNothing) {
  opponentKnockedAndWasUndercut();
  manager().moveLog.events.pop_back();
  EXPECT_EQ(game::dumpHand(manager())["discarded"], nullptr);
}

// The log takes a hand in the frame its points are stored, with the totals on both sides of the
// store, and only once whatever is stored afterwards (NEW MATCH writes 0 to both).
TEST_F(HandRecord, TheLogTakesAHandOnceWhenItsPointsAreStored) {
  platform::Engine& engine = scene.harness.engine();
  platform::Preferences& stored = scene.preferences;
  stored.setInt("scoreMP", 95);
  stored.setInt("scoreMO", 40);
  HandLog handLog(HandLog::Keep::WholeRun);
  handLog.observe(engine, stored);
  EXPECT_FALSE(handLog.waitingSince());

  opponentKnockedAndWasUndercut();
  manager().handResult =
      game::HandResult::NotDecided;  // the hand has ended, its result is not decided yet
  stored.setInt("scoreMO", 41);
  handLog.observe(engine, stored);
  EXPECT_EQ(handLog.size(), 0);
  EXPECT_TRUE(handLog.waitingSince());

  // Decided, but the menu is closed: a new game started from the new-game menu, say.
  manager().handResult = game::HandResult::MainPlayerWins;
  stored.setInt("scoreMO", 42);
  handLog.observe(engine, stored);
  EXPECT_EQ(handLog.size(), 0);
  stored.setInt("scoreMO", 41);
  handLog.observe(engine, stored);

  manager().handScoreMenu->setActive(true);
  handLog.observe(engine, stored);
  EXPECT_EQ(handLog.size(), 0);
  stored.setInt("scoreMP", 120);
  handLog.observe(engine, stored);
  ASSERT_EQ(handLog.size(), 1);
  const nlohmann::json& hand = handLog.hands()[0];
  EXPECT_EQ(hand["totalsBefore"], nlohmann::json({{"scoreMP", 95}, {"scoreMO", 41}}));
  EXPECT_EQ(hand["totalsAfter"], nlohmann::json({{"scoreMP", 120}, {"scoreMO", 41}}));
  EXPECT_EQ(hand["matchOver"], true);
  EXPECT_EQ(hand["knocker"], "MO");
  EXPECT_FALSE(handLog.waitingSince());

  stored.setInt("scoreMP", 0);
  stored.setInt("scoreMO", 0);
  handLog.observe(engine, stored);
  EXPECT_EQ(handLog.size(), 1);

  // The next table is a new hand.
  handLog.sceneLoading();
  handLog.observe(engine, stored);
  stored.setInt("scoreMO", 12);
  handLog.observe(engine, stored);
  ASSERT_EQ(handLog.size(), 2);
  EXPECT_EQ(handLog.hands()[1]["totalsBefore"], nlohmann::json({{"scoreMP", 0}, {"scoreMO", 0}}));
  EXPECT_EQ(handLog.hands()[1]["matchOver"], false);
}

// Whatever it keeps, the log counts every hand; by default it keeps the last one's record alone.
TEST_F(HandRecord, TheLogKeepsTheLastHandOrTheWholeRun) {
  struct Case {
    const char* what;
    std::optional<HandLog::Keep> keep;
    std::vector<int> keptScoresMO;  // the opponent's total after each hand kept, oldest first
  };
  const Case cases[] = {
      {"by default", std::nullopt, {13}},
      {"the last hand", HandLog::Keep::LastHand, {13}},
      {"the whole run", HandLog::Keep::WholeRun, {11, 12, 13}},
  };
  opponentKnockedAndWasUndercut();
  manager().handScoreMenu->setActive(true);
  platform::Engine& engine = scene.harness.engine();
  platform::Preferences& stored = scene.preferences;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandLog handLog = c.keep ? HandLog(*c.keep) : HandLog();
    stored.setInt("scoreMP", 0);
    stored.setInt("scoreMO", 10);
    for (int score = 11; score <= 13; ++score) {
      handLog.sceneLoading();
      handLog.observe(engine, stored);
      stored.setInt("scoreMO", score);
      handLog.observe(engine, stored);
    }
    EXPECT_EQ(handLog.size(), 3);
    ASSERT_EQ(handLog.hands().size(), c.keptScoresMO.size());
    const int firstKept = 3 - static_cast<int>(c.keptScoresMO.size());
    for (std::size_t i = 0; i < c.keptScoresMO.size(); ++i) {
      EXPECT_EQ(handLog.hands()[i]["totalsAfter"]["scoreMO"], c.keptScoresMO[i]);
      EXPECT_EQ(&handLog.hand(firstKept + static_cast<int>(i)), &handLog.hands()[i]);
    }
    if (firstKept > 0) {
      EXPECT_THROW(handLog.hand(firstKept - 1), nlohmann::json::out_of_range);
    }
  }
}

}  // namespace
}  // namespace app

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "game/coach/ObservationOf.h"
#include "game/evaluation/CardCounts.h"
#include "game/table/CardCodes.h"
#include "game/table/DealNumbering.h"
#include "platform/input/PressPoint.h"
#include "tests/app/program/ProgramRun.h"
#include "tests/app/program/TableViews.h"
#include "tests/game/turn/TurnScene.h"

namespace app {
namespace {

using test::face;
using test::faces;

TableView offer(const std::string& hand, const char* top) {
  return test::ownTurn(hand, top, "PASS");
}

TableView drawStep(const std::string& hand, const char* top) { return test::ownTurn(hand, top); }

using Kind = AutoplayMove::Kind;
constexpr const char* kLoose = "2S 3S 9H 9D KC QD JC 7H 5C AD";

struct GreedyCase {
  const char* name;
  TableView view;
  AutoplayMove move;
};

class GreedyDecides : public ::testing::TestWithParam<GreedyCase> {};

TEST_P(GreedyDecides, AsItsRuleSays) {
  GreedyPolicy greedy;
  EXPECT_EQ(greedy.decide(GetParam().view), GetParam().move);
}

TableView withButton(TableView view, const char* text) {
  view.mainButtonShown = true;
  view.mainButtonText = text;
  return view;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GreedyDecides,
    ::testing::Values(
        // 4S makes 2S 3S 4S and lets KC go.
        GreedyCase{"OfferTakesACardThatLowersDeadwood", offer(kLoose, "4S"), {Kind::DiscardTop}},
        // KH only stands in for KC: no lower.
        GreedyCase{"OfferPassesACardThatDoesNot", offer(kLoose, "KH"), {Kind::MainButton}},
        GreedyCase{"DrawTakesTheDiscardWhenItLowers", drawStep(kLoose, "4S"), {Kind::DiscardTop}},
        GreedyCase{"DrawOtherwiseTakesTheStock", drawStep(kLoose, "KH"), {Kind::Stock}},
        GreedyCase{"KnocksAtTheFirstChance",
                   withButton(drawStep("2S 3S 4S 9H 9D 9C 5C 6C 7C AD 2D", "KH"), "KNOCK"),
                   {Kind::MainButton}},
        GreedyCase{"GinToo",
                   withButton(drawStep("2S 3S 4S 9H 9D 9C 5C 6C 7C 8C KH", "QH"), "GIN"),
                   {Kind::MainButton}},
        // KC and QD are both worth 10 and unmatched: the king goes.
        GreedyCase{"DiscardsTheHighestUnmatched",
                   drawStep("2S 3S 4S 9H 9D 9C KC QD 7H 5C AD", "KH"),
                   {Kind::OwnCard, face("KC")}}),
    [](const ::testing::TestParamInfo<GreedyCase>& info) { return std::string(info.param.name); });

TEST(GreedyPolicy, NeverDiscardsTheCardItJustTook) {
  // 4S, taken, is the highest of the unmatched 4S 2C 3D of the next hand.
  const TableView eleven = drawStep("4S 2C 3D AH AC AD 5H 6H 7H 8H 9H", "KH");
  GreedyPolicy greedy;
  ASSERT_EQ(greedy.decide(offer(kLoose, "4S")).kind, Kind::DiscardTop);
  EXPECT_EQ(greedy.decide(eleven), (AutoplayMove{Kind::OwnCard, face("3D")}));
  GreedyPolicy fresh;
  EXPECT_EQ(fresh.decide(eleven), (AutoplayMove{Kind::OwnCard, face("4S")}));
}

TEST(DeadwoodCounter, CountsByTheGamesMelds) {
  DeadwoodCounter counter;
  EXPECT_EQ(counter.deadwoodOf(faces("AS 2S 3S KH")), 10);
  EXPECT_EQ(counter.deadwoodOf(faces(kLoose)), 2 + 3 + 9 + 9 + 10 + 10 + 10 + 7 + 5 + 1);
  // 4S melds 2S 3S 4S; then the best discard is a ten-pointer.
  EXPECT_EQ(counter.deadwoodAfterTaking(faces(kLoose), face("4S")), 9 + 9 + 10 + 10 + 7 + 5 + 1);
}

TEST(RandomPolicy, TouchesOnlyWhatIsThereAndRepeatsFromItsSeed) {
  TableView view = drawStep(kLoose, "KH");
  view.opponentCards = 10;
  RandomPolicy a(7);
  RandomPolicy b(7);
  std::set<Kind> seen;
  for (int i = 0; i < 300; ++i) {
    const AutoplayMove move = a.decide(view);
    ASSERT_EQ(move, b.decide(view));
    seen.insert(move.kind);
    EXPECT_NE(move.kind, Kind::MainButton);
    if (move.kind == Kind::OwnCard) {
      EXPECT_NE(std::find(view.hand.begin(), view.hand.end(), move.faceNumber), view.hand.end());
    }
    if (move.kind == Kind::OpponentCard) {
      EXPECT_LT(move.position, view.opponentCards);
    }
  }
  EXPECT_EQ(seen.size(), 4u);
  view = withButton(view, "KNOCK");
  bool pressed = false;
  for (int i = 0; i < 100 && !pressed; ++i) pressed = a.decide(view).kind == Kind::MainButton;
  EXPECT_TRUE(pressed);
}

// Buttons and bare points of the screen: rarely during the play, half the presses over a panel.
TEST(RandomPolicy, PressesButtonsAndPointsMostlyWhenAPanelIsOpen) {
  TableView view = drawStep(kLoose, "KH");
  view.buttonsShown = 3;
  view.screenWidth = 1280;
  view.screenHeight = 720;
  RandomPolicy policy(5);
  for (const bool panel : {false, true}) {
    view.panelShown = panel;
    int buttons = 0;
    int points = 0;
    for (int i = 0; i < 640; ++i) {
      const AutoplayMove move = policy.decide(view);
      if (move.kind == Kind::Button) {
        ++buttons;
        EXPECT_LT(move.position, 3);
      } else if (move.kind == Kind::Point) {
        ++points;
        EXPECT_TRUE(move.x >= 0 && move.x < 1280 && move.y >= 0 && move.y < 720);
      }
    }
    EXPECT_GT(buttons, 0);
    EXPECT_GT(points, 0);
    if (panel) {
      EXPECT_GT(buttons, 240);  // half of 640, give or take
    } else {
      EXPECT_LT(buttons + points, 60);  // 2 in 64
    }
  }
}

// ---- Whole hands

nlohmann::json autoplayed(AutoplayPolicy policy, unsigned seed, const std::string& name,
                          std::optional<int> level = std::nullopt) {
  Options options;
  options.headless = true;
  options.seed = seed;
  options.autoplay = policy;
  options.autoplayLevel = level;
  options.dumpStatePath = (tempDir() / name).string();
  EXPECT_EQ(runProgram(options), 0);
  return readJson(*options.dumpStatePath);
}

// Replays the move log from the deal: every card a move takes must be where the move says it
// comes from, every opponent decision must have seen the hand and pile tops the replay holds, and
// the replay must end as the table did. Each card is then in exactly one place after every move.
::testing::AssertionResult replays(const nlohmann::json& state) {
  const std::vector<int> order = state["cardDealingOrder"].get<std::vector<int>>();
  auto code = [&](int cardRef) { return game::cardCode(order.at(cardRef)); };
  std::vector<std::string> mp, mo, stock, discard;
  for (int c = 0; c < game::kNumberOfCards; ++c) {
    auto& place = c < game::DealNumbering::kFirstMainOpponentCard ? mp
                  : c < game::DealNumbering::kFirstStockPileCard  ? mo
                  : c < game::DealNumbering::kFaceUpCard          ? stock
                                                                  : discard;
    place.push_back(code(c));
  }
  auto top = [](const std::vector<std::string>& pile) {
    return pile.empty() ? nlohmann::json(nullptr) : nlohmann::json(pile.back());
  };
  auto sorted = [](std::vector<std::string> cards) {
    std::sort(cards.begin(), cards.end());
    return cards;
  };
  auto take = [](std::vector<std::string>& from, const std::string& card) {
    const auto at = std::find(from.begin(), from.end(), card);
    if (at == from.end()) return false;
    from.erase(at);
    return true;
  };
  int index = 0;
  for (const nlohmann::json& move : state["moves"]) {
    auto fail = [&]() {
      return ::testing::AssertionFailure() << "move " << index << " " << move.dump() << ": ";
    };
    std::vector<std::string>& hand = move["who"] == "MP" ? mp : mo;
    if (move.contains("hand")) {
      if (sorted(move["hand"].get<std::vector<std::string>>()) != sorted(mo)) {
        return fail() << "the opponent's hand is " << nlohmann::json(mo).dump();
      }
      if (move["stockTop"] != top(stock) || move["discardTop"] != top(discard)) {
        return fail() << "the tops are " << top(stock) << " and " << top(discard);
      }
    }
    const std::string what = move["what"];
    if (what == "take" || what == "draw") {
      const std::string card = move["card"];
      std::vector<std::string>& pile = move["pile"] == "stock" ? stock : discard;
      // The main player may touch any stock card; every other draw takes the top.
      const bool anywhere = move["pile"] == "stock" && move["who"] == "MP";
      if ((!anywhere && top(pile) != card) || !take(pile, card)) {
        return fail() << card << " is not where the move takes it from";
      }
      hand.push_back(card);
    } else if (what == "discard") {
      if (!take(hand, move["card"])) return fail() << "the card is not in the mover's hand";
      discard.push_back(move["card"]);
    }
    if (mp.size() > 11 || mo.size() > 11 ||
        mp.size() + mo.size() + stock.size() + discard.size() != 52) {
      return fail() << "a hand holds more than 11 cards, or a card is lost";
    }
    ++index;
  }
  auto codes = [&](const nlohmann::json& refs) {
    std::vector<std::string> out;
    for (int c : refs) out.push_back(code(c));
    return out;
  };
  if (sorted(codes(state["listOfCardsInTheMainPlayerHandRef"])) != sorted(mp) ||
      sorted(codes(state["listOfCardsInTheMainOpponentHandRef"])) != sorted(mo) ||
      codes(state["listOfCardsInStockPile"]) != stock ||
      codes(state["listOfCardsInTheDiscardPileRef"]) != discard) {
    return ::testing::AssertionFailure() << "the replay does not end as the table did";
  }
  return ::testing::AssertionSuccess();
}

struct HandCase {
  const char* name;
  AutoplayPolicy policy;
  unsigned seed;
  // --autoplay level-N: the opponent rule of that level plays, as greedy counts its hands.
  std::optional<int> level = std::nullopt;
};

class AutoplayedHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(AutoplayedHand, EndsAndItsMoveLogReplays) {
  const nlohmann::json state =
      autoplayed(GetParam().policy, GetParam().seed, "s.json", GetParam().level);
  ASSERT_TRUE(state.is_object());
  EXPECT_TRUE(state["handIsFinished"].get<bool>());
  ASSERT_FALSE(state["moves"].empty());
  EXPECT_TRUE(replays(state));
  // Headless, the run ends on that hand's table after the hand-score menu's delay of 3 s and more,
  // long before the cap: greedy in the frame in which the continue press stores the hand's
  // points, random in the frame in which the menu opens, before anything is stored.
  if (GetParam().policy != AutoplayPolicy::Random) {
    ASSERT_EQ(state["hands"].size(), 1u);
    EXPECT_EQ(state["hands"][0]["moves"], state["moves"]);
  } else {
    EXPECT_TRUE(state["hands"].empty());
  }
  const double end = state["moves"].back()["t"];
  EXPECT_GT(state["time"].get<double>(), end + 3.0);
  EXPECT_LT(state["time"].get<double>(), end + 20.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AutoplayedHand,
                         ::testing::Values(HandCase{"GreedySeed11", AutoplayPolicy::Greedy, 11},
                                           HandCase{"GreedySeed1", AutoplayPolicy::Greedy, 1},
                                           HandCase{"GreedySeed2", AutoplayPolicy::Greedy, 2},
                                           HandCase{"RandomSeed11", AutoplayPolicy::Random, 11},
                                           HandCase{"RandomSeed3", AutoplayPolicy::Random, 3},
                                           HandCase{"CoachSeed3", AutoplayPolicy::Coach, 3},
                                           HandCase{"CoachSeed11", AutoplayPolicy::Coach, 11},
                                           HandCase{"Level1Seed3", AutoplayPolicy::Greedy, 3, 1},
                                           HandCase{"Level10Seed3", AutoplayPolicy::Greedy, 3, 10}),
                         [](const ::testing::TestParamInfo<HandCase>& info) {
                           return std::string(info.param.name);
                         });

// The dump shows the table as the hand left it, in terms the move log agrees with.
TEST(Autoplay, TheDumpShowsTheSignsButtonLabelsAndTheOpponent) {
  const nlohmann::json state = autoplayed(AutoplayPolicy::Greedy, 11, "s.json");
  const std::vector<int> order = state["cardDealingOrder"].get<std::vector<int>>();
  const int level = state["opponentLevel"];
  EXPECT_GE(level, 1);
  EXPECT_LE(level, 10);
  std::string lastOpponentDiscard;
  bool stockDrawn = false;
  bool mainPlayerKnocked = false;
  for (const nlohmann::json& move : state["moves"]) {
    // The knock's discard is not one of the opponent's discard decisions.
    if (move["who"] == "MO" && move["what"] == "discard" && move.contains("currentRound")) {
      lastOpponentDiscard = move["card"];
      // The level's own random discards are every level-th.
      if (move.value("random", false)) {
        EXPECT_EQ(move["currentRound"].get<int>() % level, 0);
      }
    }
    stockDrawn = stockDrawn || move.value("pile", "") == "stock";
    mainPlayerKnocked = mainPlayerKnocked || (move["who"] == "MP" && move["what"] == "knock");
  }
  ASSERT_FALSE(lastOpponentDiscard.empty());
  EXPECT_EQ(game::cardCode(order.at(state["refCardTheMainOpponentIsDiscarding"])),
            lastOpponentDiscard);
  ASSERT_TRUE(stockDrawn);
  EXPECT_EQ(state["stockLabel"], std::to_string(state["listOfCardsInStockPile"].size()));
  const nlohmann::json& button = state["mainButton"];
  EXPECT_TRUE(button["text"].is_string());
  EXPECT_TRUE(button["visible"].is_boolean());
  EXPECT_EQ(button["y"], 0.0);
  if (mainPlayerKnocked) {
    EXPECT_EQ(button["x"], -200.0);
  }
  EXPECT_TRUE(state["helpText"]["text"].is_string());
  EXPECT_TRUE(state["helpText"]["visible"].is_boolean());
  // The hand has ended: no click area stays lit.
  EXPECT_EQ(state["clickAreasLit"], nlohmann::json::array());
  EXPECT_TRUE(state["outlineLit"] == "MP" || state["outlineLit"] == "MO") << state["outlineLit"];
  EXPECT_EQ(state["gameStatus"], mainPlayerKnocked ? 2 : 3);
}

// The policy draws from a stream of its own: the shuffle is the seed's whoever plays.
TEST(Autoplay, LeavesTheGamesDrawsAsTheSeedGivesThem) {
  // Random presses may start a new game from the new-game menu, which stores zero totals and
  // deals another table; the seed is one whose presses reach the first table's hand-score menu.
  const auto found = firstSeedWhose(
      "of random presses reaches the first table's hand-score menu", 40,
      [](unsigned seed) { return autoplayed(AutoplayPolicy::Random, seed, "random.json"); },
      [](const nlohmann::json& run) {
        return run.is_object() && !run["preferences"].contains("scoreMP") &&
               !run["preferences"].contains("scoreMO");
      });
  ASSERT_TRUE(found.found());
  SCOPED_TRACE(found.about);
  const nlohmann::json& random = found.run;
  Options options;
  options.headless = true;
  options.seed = found.seed;
  options.seconds = 0.1;
  options.dumpStatePath = (tempDir() / "none.json").string();
  ASSERT_EQ(runProgram(options), 0);
  const nlohmann::json deal = readJson(*options.dumpStatePath)["cardDealingOrder"];
  const nlohmann::json greedy = autoplayed(AutoplayPolicy::Greedy, *found.seed, "greedy.json");
  EXPECT_EQ(random["cardDealingOrder"], deal);
  EXPECT_EQ(greedy["cardDealingOrder"], deal);
  // The two policies did play differently.
  EXPECT_NE(random["moves"], greedy["moves"]);
}

// ---- The player --autoplay asks for

// The main player is offered 6H, which lowers nothing: a level's rule takes a card of a rank below
// 7 all the same, greedy passes, and both think first; random presses at once.
struct MadeCase {
  const char* name;
  const char* policy;
  enum class Press { FaceUpCard, MainButton, AtOnce } press;
};

class AutoplayMade : public ::testing::TestWithParam<MadeCase> {
 protected:
  void SetUp() override {
    scene.load({true, "AS AH AD 2C 3C 4C 2S 3D 4H 5D", "KS KH KD QS QH QD JS JH JD TS", "", "6H"});
  }
  game::test::TurnScene scene;
  HandLog log;
};

TEST_P(AutoplayMade, PlaysThePolicyTheCommandLineNames) {
  const ParseResult parsed = parseCommandLine({"--headless", "--autoplay", GetParam().policy});
  ASSERT_EQ(parsed.outcome, ParseResult::Outcome::Run) << parsed.message;
  const std::unique_ptr<Autoplay> player = makeAutoplay(parsed.options, 7, 1, log);
  ASSERT_NE(player, nullptr);
  const platform::Engine& engine = scene.harness.engine();
  const double offered = engine.time();
  std::optional<platform::Vec2> press;
  for (int frame = 0; frame < 120 && !press; ++frame) {
    scene.harness.step();
    press = player->pressNow(engine);
  }
  ASSERT_TRUE(press.has_value()) << "no press in two seconds";
  const double waited = engine.time() - offered;
  switch (GetParam().press) {
    case MadeCase::Press::FaceUpCard:
      EXPECT_EQ(press, cardPressPoint(engine, face("6H")));
      EXPECT_GE(waited, Autoplay::kThinkSeconds);
      break;
    case MadeCase::Press::MainButton:
      EXPECT_EQ(press, platform::pressPointOf(engine, *scene.manager().mainButtonRef));
      EXPECT_GE(waited, Autoplay::kThinkSeconds);
      break;
    case MadeCase::Press::AtOnce:
      EXPECT_LT(waited, Autoplay::kThinkSeconds);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoplayMade,
    ::testing::Values(MadeCase{"LevelOne", "level-1", MadeCase::Press::FaceUpCard},
                      MadeCase{"LevelThree", "level-3", MadeCase::Press::FaceUpCard},
                      MadeCase{"LevelTen", "level-10", MadeCase::Press::FaceUpCard},
                      MadeCase{"Greedy", "greedy", MadeCase::Press::MainButton},
                      MadeCase{"Random", "random", MadeCase::Press::AtOnce}),
    [](const ::testing::TestParamInfo<MadeCase>& info) { return std::string(info.param.name); });

// The coach presses what the strategy decides from the main player's observation, after thinking
// as the others do. A press that was lost (here: none reaches the table) is made again for the
// same decision, which is not worked out anew.
TEST(CoachAutoplay, PressesTheStrategysDecisionAndTheSameAgainWhenAPressIsLost) {
  game::test::TurnScene scene;
  scene.load({true, "AS AH AD 2C 3C 4C 2S 3D 4H 5D", "KS KH KD QS QH QD JS JH JD TS", "", "6H"});
  HandLog log;
  const ParseResult parsed = parseCommandLine({"--headless", "--autoplay", "coach"});
  ASSERT_EQ(parsed.options.autoplay, AutoplayPolicy::Coach);
  const std::unique_ptr<Autoplay> player = makeAutoplay(parsed.options, 7, 1, log);
  ASSERT_NE(player, nullptr);
  int decisions = 0;
  player->coachPolicy().watch(
      [&](const strategy::Observation& seen, std::uint64_t, const strategy::Decision&) {
        ++decisions;
        EXPECT_EQ(seen.phase, strategy::Phase::Offer);
        std::vector<int> hand = seen.hand;
        std::vector<int> dealt = faces("AS AH AD 2C 3C 4C 2S 3D 4H 5D");
        std::sort(hand.begin(), hand.end());
        std::sort(dealt.begin(), dealt.end());
        EXPECT_EQ(hand, dealt);
      });
  const platform::Engine& engine = scene.harness.engine();
  const double offered = engine.time();
  auto nextPress = [&] {
    std::optional<platform::Vec2> press;
    for (int frame = 0; frame < 120 && !press; ++frame) {
      scene.harness.step();
      press = player->pressNow(engine);
    }
    return press;
  };
  const std::optional<platform::Vec2> first = nextPress();
  ASSERT_TRUE(first.has_value()) << "no press in two seconds";
  EXPECT_GE(engine.time() - offered, Autoplay::kThinkSeconds);
  const game::gameManagerScript& manager = scene.manager();
  const strategy::Decision decision =
      strategy::decide(game::observationOf(manager, game::Seat::MainPlayer),
                       game::decisionSeedOf(manager, game::Seat::MainPlayer));
  ASSERT_TRUE(decision.kind == strategy::Decision::Kind::Pass ||
              decision.kind == strategy::Decision::Kind::TakeFaceUp);
  EXPECT_EQ(first, decision.kind == strategy::Decision::Kind::Pass
                       ? platform::pressPointOf(engine, *manager.mainButtonRef)
                       : cardPressPoint(engine, face("6H")));
  EXPECT_EQ(nextPress(), first);
  EXPECT_EQ(decisions, 1);
}

// Each decision of the strategy is pressed where the table takes it.
TEST(CoachPolicy, PressesEachDecisionWhereTheTableTakesIt) {
  using Decided = strategy::Decision::Kind;
  const TableView knockShown = withButton(drawStep(kLoose, "KH"), "KNOCK");
  const TableView noButton = drawStep(kLoose, "KH");
  const struct {
    const char* name;
    strategy::Decision decision;
    TableView view;
    AutoplayMove move;
  } cases[] = {
      {"Pass", {Decided::Pass}, offer(kLoose, "4S"), {Kind::MainButton}},
      {"TakeFaceUp", {Decided::TakeFaceUp, face("4S")}, offer(kLoose, "4S"), {Kind::DiscardTop}},
      {"DrawStock", {Decided::DrawStock}, noButton, {Kind::Stock}},
      {"TakeDiscard", {Decided::TakeDiscard, face("KH")}, noButton, {Kind::DiscardTop}},
      {"Discard", {Decided::Discard, face("QD")}, knockShown, {Kind::OwnCard, face("QD")}},
      {"Knock", {Decided::Knock, face("KC")}, knockShown, {Kind::MainButton}},
      {"GinToo", {Decided::Knock, -1}, withButton(noButton, "GIN"), {Kind::MainButton}},
      // The table offers no knock: the knock's discard is pressed, the hand plays on.
      {"KnockNotOffered", {Decided::Knock, face("KC")}, noButton, {Kind::OwnCard, face("KC")}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CoachPolicy::moveOf(c.decision, c.view), c.move) << c.name;
  }
}

TEST(MakeAutoplay, MakesNoneWithoutAutoplay) {
  HandLog log;
  EXPECT_EQ(makeAutoplay(parseCommandLine({"--headless"}).options, 7, 1, log), nullptr);
}

}  // namespace
}  // namespace app

// The HINT button: the hint is the strategy's decision from the main player's observation and seed,
// it lights what to press, pressing that moves the table on legally, and the button asks nothing
// where the main player cannot move. Never a particular card: the strategy decides that.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/coach/HandReview.h"
#include "game/scoring/Statistics.h"
#include "game/ui/PlayOptions.h"
#include "platform/ui/Button.h"
#include "tests/game/coach/CoachScene.h"

namespace game::test {
namespace {

// A glow counts as lit when the engine finds an object of that name, so only its presence is
// tested, not its look or place.
bool lit(CoachScene& scene, const char* glow) {
  return scene.harness.engine().find(glow) != nullptr;
}

// The line's object has to exist even while no hint shows or the button is hidden; an absent hint
// is an empty text.
std::string hintLine(CoachScene& scene) {
  return scene.harness.engine().find("hintLine")->getComponent<platform::TextLabel>()->text;
}

// False in two cases: the button is not found, as when the setting hides it, or it is there but
// does not take presses.
bool hintPressable(CoachScene& scene) {
  const auto* button = scene.harness.engine().find("hintButton");
  return button != nullptr && button->getComponent<platform::Button>()->interactable;
}

// One turn in which the main player can move: reach plays a fresh scene up to it, and status is
// the game status that must hold on arrival.
struct TurnCase {
  const char* name;
  std::function<void(CoachScene&)> reach;
  int status;
};

// Declines the offered card and runs on to the main player's next decision. Which turn that is
// depends on whether the loaded deal makes the opponent pass or take.
void passThenWait(CoachScene& s) {
  ASSERT_TRUE(s.pressMainButton());
  ASSERT_TRUE(s.waitForDecision());
}

const TurnCase kTurns[] = {
    {"OfferedFirst", [](CoachScene& s) { s.load(kOpponentPasses); }, GameStatus::kFirstCardOffer},
    {"OfferedAfterThePass", [](CoachScene& s) { s.load(offeredFirst(kOpponentPasses, false)); },
     GameStatus::kFirstCardOffer},
    {"StockAfterTheDoublePass",
     [](CoachScene& s) {
       // Both players decline the face-up card, which leaves the main player only the stock.
       s.load(kOpponentPasses);
       passThenWait(s);
     },
     GameStatus::kMainPlayerMustDrawFromStock},
    {"Draw",
     [](CoachScene& s) {
       s.load(kOpponentTakes);
       passThenWait(s);
     },
     GameStatus::kMainPlayerDraws},
    {"Discard",
     [](CoachScene& s) {
       // Needs one more step than the draw case: the card drawn from the stock must land before
       // the discard can be decided.
       s.load(kOpponentTakes);
       passThenWait(s);
       ASSERT_TRUE(s.pressStock());
       ASSERT_TRUE(s.waitForDecision());
     },
     GameStatus::kMainPlayerDiscards},
};

class HintInEveryTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(HintInEveryTurn, LightsTheStrategysMoveAndPressingItMovesTheTableOn) {
  CoachScene scene;
  GetParam().reach(scene);
  gameManagerScript& m = scene.manager();
  ASSERT_EQ(m.gameStatus, GetParam().status);
  ASSERT_TRUE(hintPressable(scene));
  // Observation, seed and decision are taken before HINT is pressed, from the same table the
  // button will read.
  const strategy::Observation seen = observationOf(m, Seat::MainPlayer);
  const strategy::Decision expected = strategy::decide(seen, decisionSeedOf(m, Seat::MainPlayer));
  // The length of the log is also the index of the next event: with 4 events logged, the move made
  // below begins at index 4.
  const std::size_t moves = m.moveLog.events.size();

  ASSERT_TRUE(scene.askHint());
  EXPECT_EQ(*scene.hint().hint(), expected);
  EXPECT_TRUE(strategy::isLegal(seen, expected));
  EXPECT_EQ(hintLine(scene), hintText(seen, expected));
  EXPECT_EQ(m.moveLog.events.size(), moves) << "a hint is not a move";
  EXPECT_FALSE(hintPressable(scene)) << "a shown hint is not asked again";
  // Exactly one of the two glows may show: the main button's, or that of a card to press.
  if (scene.hint().litsMainButton()) {
    EXPECT_TRUE(lit(scene, "hintButtonGlow"));
    EXPECT_FALSE(lit(scene, "hintCardGlow"));
  } else {
    EXPECT_GE(scene.hint().litCard(), 0);
    EXPECT_TRUE(lit(scene, "hintCardGlow"));
    EXPECT_FALSE(lit(scene, "hintButtonGlow"));
  }

  ASSERT_TRUE(scene.pressDecision(expected));
  // Must hold before the log is read at index moves, which exists only once the log has grown.
  ASSERT_GT(m.moveLog.events.size(), moves) << "the table took the move";
  const auto made = decisionOfMove(m, m.moveLog.events, moves);
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(made->kind, expected.kind);
  // A knock is compared by its kind alone; for every other move the card has to match too.
  if (expected.kind != strategy::Decision::Kind::Knock) {
    EXPECT_EQ(made->card, expected.card);
  }
  // The hint is cleared by the frame after the move, not by the press itself.
  scene.harness.step(1);
  EXPECT_FALSE(scene.hint().hint().has_value());
  EXPECT_EQ(hintLine(scene), "");
  EXPECT_FALSE(lit(scene, "hintCardGlow"));
  EXPECT_FALSE(lit(scene, "hintButtonGlow"));
  scene.expectEveryCardOnce();
}

INSTANTIATE_TEST_SUITE_P(Turns, HintInEveryTurn, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

// The argument carries its own dot: "opponent5." gives "stats.opponent5.hintsUsed", and an empty
// one the overall count. A key never written reads as 0.
int hintsUsed(CoachScene& scene, const std::string& who = "") {
  return scene.preferences.getInt("stats." + who + "hintsUsed", 0);
}

// In the opponent's turn and while the drawn card flies, the button is inactive and a press there
// gives nothing and counts nothing.
TEST(HintButton, AsksNothingInTheOpponentsTurnNorWhileACardFlies) {
  CoachScene scene;
  scene.load(kOpponentTakes);
  ASSERT_TRUE(scene.pressMainButton());
  scene.harness.step(1);
  ASSERT_EQ(scene.manager().gameStatus, GameStatus::kOpponentsTurn);
  const auto pressIsIgnored = [&] {
    EXPECT_FALSE(hintPressable(scene));
    // The result of the press is left unchecked, since a refused press is as good here as one that
    // does nothing.
    scene.harness.pressObject("hintButton");
    scene.harness.step(2);
    EXPECT_FALSE(scene.hint().hint().has_value());
    // A hint still being worked out would also leave hint() empty, so thinking() is needed to show
    // that nothing was begun.
    EXPECT_FALSE(scene.hint().thinking());
    EXPECT_EQ(hintsUsed(scene), 0);
  };
  pressIsIgnored();

  ASSERT_TRUE(scene.waitForDecision());
  ASSERT_TRUE(scene.pressStock());
  // Now it is the main player's turn again, so only the card in flight can keep the button
  // inactive.
  ASSERT_TRUE(scene.manager().anAnimationIsRunning);
  pressIsIgnored();
}

TEST(HintButton, TheSwitchHidesItAndShowsItAtOnce) {
  CoachScene scene;
  scene.preferences.setInt(std::string(kHintButtonKey), 0);
  scene.load(kOpponentPasses);
  EXPECT_EQ(scene.harness.engine().find("hintButton"), nullptr);
  // Goes through the settings menu as a player would, with time for it to open and close. The
  // press toggles, so the same steps first show the button and later hide it.
  const auto flipTheSwitch = [&] {
    scene.manager().ButtonSettingToDo();
    scene.harness.advanceSeconds(0.8);
    ASSERT_TRUE(scene.harness.pressObject("hintButtonSwitchImage"));
    scene.manager().SettingMenuClose();
    scene.harness.advanceSeconds(0.8);
  };
  flipTheSwitch();
  EXPECT_TRUE(hintPressable(scene));
  // The default of -1 is neither switch value, so reading 1 proves that the press stored it.
  EXPECT_EQ(scene.preferences.getInt(std::string(kHintButtonKey), -1), 1);
  // A hint must be showing before the button is hidden, or there would be nothing for the switch
  // to clear.
  ASSERT_TRUE(scene.askHint());
  flipTheSwitch();
  EXPECT_EQ(scene.harness.engine().find("hintButton"), nullptr);
  EXPECT_EQ(hintLine(scene), "") << "a hidden button's hint goes with it";
  EXPECT_FALSE(lit(scene, "hintButtonGlow"));
}

// Once per decision, overall and against the opponent, or the expert's in a match against it; the
// statistics panel shows the count. The key H presses the button.
TEST(HintButton, CountsHintsUsedOverallAndPerOpponent) {
  CoachScene scene;
  scene.load(kOpponentTakes);
  ASSERT_TRUE(scene.askHint());
  // A second press at the same decision, with the hint already showing, must leave both counts at
  // 1.
  scene.harness.pressObject("hintButton");
  scene.harness.step(2);
  EXPECT_EQ(hintsUsed(scene), 1);
  EXPECT_EQ(hintsUsed(scene, "opponent5."), 1);

  ASSERT_TRUE(scene.pressDecision(*scene.hint().hint()));
  ASSERT_TRUE(scene.waitForDecision());
  // Set between two decisions of one hand: the next hint goes to the expert's count, the
  // opponent's stays at 1, and the overall count reaches 2.
  scene.manager().opponentIsExpert = true;
  scene.harness.backend().keyPress({platform::Key::H});
  ASSERT_TRUE(scene.harness.runUntil([&] { return scene.hint().hint().has_value(); }, 120));
  EXPECT_EQ(hintsUsed(scene), 2);
  EXPECT_EQ(hintsUsed(scene, "opponent5."), 1);
  EXPECT_EQ(hintsUsed(scene, "expert."), 1);
  EXPECT_EQ(readStatistics(scene.preferences).hintsUsed, 2);

  scene.manager().ButtonStatisticsToDo();
  scene.harness.advanceSeconds(0.8);
  const auto label = [&](const char* name) {
    return scene.harness.engine().find(name)->getComponent<platform::TextLabel>()->text;
  };
  EXPECT_EQ(label("statisticsCaption13"), "Hints used");
  EXPECT_EQ(label("statisticsAll13"), "2");
  EXPECT_EQ(label("statisticsOpponent13"), "1");
}

// The same moves with and without a hint before each: the game's stream gives the same draws and
// the hand goes the same way. The strategy draws from a stream of its own.
TEST(HintButton, ChangesNoneOfTheGamesDraws) {
  const auto play = [](bool withHints) {
    CoachScene scene;
    // Seed and first player are fixed alike for both runs, so the hints are the only difference
    // between them.
    scene.random.setSeed(11u);
    scene.storeWhoPlaysFirst(true);
    // The qualified call reaches the base load, which takes no prepared deal, so the cards come
    // from the seed.
    scene.TableScene::load();
    scene.finishDeal();
    std::string moves;
    // The cap of 24 decisions ends the loop even if the hand is still going on.
    for (int decision = 0; decision < 24 && !scene.manager().handIsFinished; ++decision) {
      EXPECT_TRUE(scene.waitForDecision());
      if (scene.manager().handIsFinished) break;
      // Decided before any hint and in both runs, so each run presses the strategy's choice and
      // never depends on what the button answered.
      const strategy::Decision next = scene.strategyDecision();
      if (withHints) {
        EXPECT_TRUE(scene.askHint());
      }
      EXPECT_TRUE(scene.pressDecision(next));
      scene.harness.step(1);
    }
    scene.harness.advanceSeconds(1.0);
    return std::make_pair(scene.moves(), scene.random.state());
  };
  const auto plain = play(false);
  const auto hinted = play(true);
  EXPECT_EQ(plain.first, hinted.first);
  // Two empty states would compare equal, so the state must be there for the last comparison to
  // mean anything.
  ASSERT_TRUE(plain.second.has_value());
  EXPECT_EQ(plain.second, hinted.second);
}

}  // namespace
}  // namespace game::test

// The turn line: what it says in each state of the hand, the hint a touch or a key gets from the
// decision table with the touched card's shake, and the options and touches that give no shake.

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/table/StateDump.h"
#include "game/turn/TurnLine.h"
#include "game/ui/PlayerOptions.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/PictureRenderer.h"
#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

class TurnLineTable {
 public:
  explicit TurnLineTable(const PlayerOptions& options = {}, int opponentChosen = 5) {
    writePlayerOptions(scene.preferences, options);
    scene.load(kOpponentPasses, {}, opponentChosen);
    scene.harness.advanceSeconds(0.3);
  }
  gameManagerScript& m() { return scene.manager(); }
  TurnLine& turnLine() { return *scene.harness.engine().findComponent<TurnLine>(); }
  const std::string& line() { return turnLine().line().text; }
  void setStatus(int status) {
    m().gameStatus = status;
    m().SetMainButtonActive(false);
    scene.harness.step();
  }
  platform::PictureRenderer& picture(int card) {
    return *m().listOfAllShuffledCards[card].cardObject->getComponent<platform::PictureRenderer>();
  }
  // The widest sideways swing of the card's picture over the next second, stepped frame by frame.
  float swingOver(int card) {
    float widest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
      widest = std::max(widest, std::abs(picture(card).drawOffset.x));
      scene.harness.step();
    }
    return widest;
  }
  TurnScene scene;
};

enum class State { Offer, MustDrawFromStock, Draw, Discard, DiscardOrGin, Opponent, Over, Deal };

struct LineCase {
  State state;
  int opponentChosen;
  const char* line;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << "state " << static_cast<int>(c.state); }

class TurnLineText : public ::testing::TestWithParam<LineCase> {};

TEST_P(TurnLineText, SaysWhatToDoNow) {
  const LineCase c = GetParam();
  TurnLineTable table({}, c.opponentChosen);
  gameManagerScript& m = table.m();
  switch (c.state) {
    case State::Offer:
      break;  // the face-up KC is on offer to the main player
    case State::MustDrawFromStock:
      table.setStatus(GameStatus::kMainPlayerMustDrawFromStock);
      break;
    case State::Draw:
      table.setStatus(GameStatus::kMainPlayerDraws);
      break;
    case State::Discard:
      table.setStatus(GameStatus::kMainPlayerDiscards);
      break;
    case State::DiscardOrGin:
      m.gameStatus = GameStatus::kMainPlayerDiscards;
      m.UpdateMainButtonText("GIN");
      m.SetMainButtonActive(true);
      table.scene.harness.step();
      break;
    case State::Opponent:
      table.setStatus(GameStatus::kOpponentsTurn);
      break;
    case State::Over:
      m.handIsFinished = true;
      table.scene.harness.step();
      break;
    case State::Deal:
      m.cardArdBeingDealedAtTheStart = true;
      table.scene.harness.step();
      break;
  }
  EXPECT_EQ(table.line(), c.line);
  EXPECT_EQ(dumpState(m)["turnLine"], c.line);
}

INSTANTIATE_TEST_SUITE_P(
    EveryState, TurnLineText,
    ::testing::Values(LineCase{State::Offer, 5, "Your turn: take the K\u2663 or pass"},
                      LineCase{State::MustDrawFromStock, 5, "Your turn: draw from the stock"},
                      LineCase{State::Draw, 5, "Your turn: draw a card"},
                      LineCase{State::Discard, 5, "Discard a card"},
                      LineCase{State::DiscardOrGin, 5, "Discard a card, or press GIN"},
                      // The opponent's name from the roster.
                      LineCase{State::Opponent, 5, "Jacob is playing"},
                      LineCase{State::Opponent, 4, "Tiffany is playing"},
                      LineCase{State::Over, 5, ""}, LineCase{State::Deal, 5, ""}));

// Through the pointer: the line takes the hint until the turn moves on, and only the card's
// picture swings, back to where it was.
TEST(TurnLineHint, ARefusedTouchShowsTheHintAndShakesTheCard) {
  TurnLineTable table;
  gameManagerScript& m = table.m();
  table.setStatus(GameStatus::kMainPlayerDraws);
  const int card = m.listOfCardsInTheMainPlayerHandRef[2];
  platform::SceneObject& object = *m.listOfAllShuffledCards[card].cardObject;
  const platform::Vec3 position = object.position;
  const platform::Vec3 collider = object.getComponent<platform::BoxCollider>()->worldCenter();

  ASSERT_TRUE(table.scene.press(card));
  EXPECT_EQ(table.line(), "Draw a card.");
  EXPECT_EQ(table.turnLine().shaking(), card);
  const float swing = table.swingOver(card);
  EXPECT_GT(swing, TurnLine::kShakeReach * 0.5f);
  EXPECT_LE(swing, TurnLine::kShakeReach);
  EXPECT_EQ(table.turnLine().shaking(), -1);
  EXPECT_EQ(table.picture(card).drawOffset.x, 0.0f);
  EXPECT_EQ(object.position, position);
  EXPECT_EQ(object.getComponent<platform::BoxCollider>()->worldCenter(), collider);
  EXPECT_EQ(table.line(), "Draw a card.");  // held while the turn stands

  ASSERT_TRUE(table.scene.pressStock());
  table.scene.harness.step();
  EXPECT_EQ(table.line(), "Discard a card");
}

// Enter on a card goes through the pointer, so a card that a touch could only hint at gets the
// same hint and shake.
TEST(TurnLineHint, EnterOnACardGivesTheSameHintAsATouch) {
  TurnLineTable table;
  table.setStatus(GameStatus::kMainPlayerDraws);
  const auto type = [&table](platform::Key key, bool shift) {
    table.scene.harness.backend().keyPress({key, shift});
    table.scene.harness.step(3);
  };
  type(platform::Key::Tab, false);  // shows the focus on the stock, which a press would draw
  type(platform::Key::Tab, true);   // back to the hand's last card
  type(platform::Key::Enter, false);
  EXPECT_EQ(table.line(), "Draw a card.");
  EXPECT_EQ(table.turnLine().shaking(), table.m().listOfCardsInTheMainPlayerHandRef.back());
  EXPECT_EQ(table.m().gameStatus, GameStatus::kMainPlayerDraws);
}

enum class Without { TurnHints, Motion, Flight, Pause };

struct NoShakeCase {
  Without without;
  const char* line;  // afterwards
  bool hinted;       // the decision table answered with a hint
};

void PrintTo(const NoShakeCase& c, std::ostream* os) {
  *os << "without " << static_cast<int>(c.without);
}

class NoShake : public ::testing::TestWithParam<NoShakeCase> {};

TEST_P(NoShake, NoCardMoves) {
  const NoShakeCase c = GetParam();
  PlayerOptions options;
  options.turnHints = c.without != Without::TurnHints;
  options.reducedMotion = c.without == Without::Motion;
  TurnLineTable table(options);
  table.setStatus(GameStatus::kMainPlayerDraws);
  gameManagerScript& m = table.m();
  if (c.without == Without::Flight) m.anAnimationIsRunning = true;
  if (c.without == Without::Pause) m.gameIsPaused = true;
  const int card = m.listOfCardsInTheMainPlayerHandRef[2];

  ASSERT_TRUE(table.scene.press(card));
  EXPECT_EQ(m.lastTouchHint.count, c.hinted ? 1 : 0);
  EXPECT_EQ(table.turnLine().shaking(), -1);
  EXPECT_EQ(table.swingOver(card), 0.0f);
  EXPECT_EQ(table.line(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    OptionsAndLostTouches, NoShake,
    ::testing::Values(NoShakeCase{Without::TurnHints, "", true},
                      NoShakeCase{Without::Motion, "Draw a card.", true},
                      // Lost touches: the line keeps what it said.
                      NoShakeCase{Without::Flight, "Your turn: draw a card", false},
                      NoShakeCase{Without::Pause, "Your turn: draw a card", false}));

// The settings panel's switch, stored and followed at once.
TEST(TurnHintsSwitch, HidesTheLineAndBringsItBack) {
  TurnLineTable table;
  const auto press = [&table](const char* name) {
    ASSERT_TRUE(table.scene.harness.pressObject(name)) << name;
    table.scene.harness.advanceSeconds(0.8);
  };
  press("settingsButton");
  press("turnHintsSwitchImage");
  EXPECT_EQ(table.scene.preferences.getInt(std::string(kTurnHintsKey), -1), 0);
  EXPECT_EQ(table.line(), "");
  press("turnHintsSwitchImage");
  EXPECT_EQ(table.scene.preferences.getInt(std::string(kTurnHintsKey), -1), 1);
  EXPECT_EQ(table.line(), "Your turn: take the K\u2663 or pass");
}

}  // namespace
}  // namespace game::test

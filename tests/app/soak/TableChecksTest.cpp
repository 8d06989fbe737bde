// The per-frame checks of --check on the real table: a hand left to run passes every frame, and
// each kind of fault, made by hand on the table, is named with its frame and the seed.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/TableChecks.h"
#include "platform/scene/Routine.h"
#include "tests/game/table/TableScene.h"

namespace app {
namespace {

using game::test::TableScene;

constexpr unsigned kSeed = 9;

class TableChecksTest : public ::testing::Test {
 public:
  void SetUp() override { scene.storeWhoPlaysFirst(true); }

  // Steps frames, checking after each one; false at the first fault.
  bool run(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames && checks.failure().empty(); ++i) {
      scene.harness.step();
      checks.afterFrame(scene.harness.engine(), scene.preferences);
    }
    return checks.failure().empty();
  }

  game::gameManagerScript& m() { return scene.manager(); }

  TableScene scene;
  // Made before the scene is loaded, as the program does.
  TableChecks checks{kSeed, scene.preferences};
};

TEST_F(TableChecksTest, ADealtTableWaitingForTheMainPlayerPassesEveryFrame) {
  // Totals that ended a match: the table's start sets both to 0, which the checks allow.
  scene.preferences.setInt("scoreMP", 40);
  scene.preferences.setInt("scoreMO", 104);
  checks = TableChecks(kSeed, scene.preferences);
  scene.load();
  EXPECT_TRUE(run(10.0)) << checks.failure();
  EXPECT_EQ(checks.framesChecked(), 600);
  EXPECT_EQ(scene.preferences.getInt("scoreMO", -1), 0);
}

struct Fault {
  const char* name;
  // Given the test, whose run() steps checked frames.
  std::function<void(TableChecksTest&)> make;
  const char* message;
};

class TableFaults : public TableChecksTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(TableFaults, AreNamedWithTheirFrameAndTheSeed) {
  scene.load();
  ASSERT_TRUE(run(4.0)) << checks.failure();
  ASSERT_EQ(m().gameStatus, game::GameStatus::kFirstCardOffer);
  GetParam().make(*this);
  EXPECT_FALSE(run(1.0 / 60.0));
  const std::string frame = "frame " + std::to_string(scene.harness.engine().frameCount());
  EXPECT_NE(checks.failure().find(frame), std::string::npos) << checks.failure();
  EXPECT_NE(checks.failure().find("--seed 9"), std::string::npos) << checks.failure();
  EXPECT_NE(checks.failure().find(GetParam().message), std::string::npos) << checks.failure();
}

platform::Routine waitLong() { co_await platform::WaitForSeconds{100.0}; }

void moveStockTopToTheMainPlayer(TableChecksTest& t) {
  game::gameManagerScript& m = t.m();
  m.listOfCardsInTheMainPlayerHandRef.push_back(m.listOfCardsInStockPile.back());
  m.listOfCardsInStockPile.pop_back();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableFaults,
    ::testing::Values(
        Fault{"CardInTwoLists",
              [](TableChecksTest& t) {
                t.m().listOfCardsInStockPile.push_back(t.m().listOfCardsInTheDiscardPileRef.back());
              },
              "of the hand and pile lists"},
        Fault{"TwelveCards",
              [](TableChecksTest& t) {
                moveStockTopToTheMainPlayer(t);
                moveStockTopToTheMainPlayer(t);
              },
              "the hands hold 12 and 10 cards"},
        Fault{"MeldRowCardInNoHand",
              [](TableChecksTest& t) {
                game::gameManagerScript& m = t.m();
                m.listOfAllShuffledCards[m.listOfCardsInTheDiscardPileRef.back()].spotRef =
                    m.layOffMOSpotRef;
              },
              "of a meld row is in no hand"},
        Fault{"UnknownTurnState", [](TableChecksTest& t) { t.m().gameStatus = 7; },
              "the turn state holds 7"},
        Fault{"SkippedTurnStep", [](TableChecksTest& t) { t.m().gameStatus = 1; },
              "the turn state moved from 0 to 1"},
        Fault{"StrayTotal", [](TableChecksTest& t) { t.scene.preferences.setInt("scoreMP", 12); },
              "the stored totals went from 0:0 to 12:0 without a continue press"},
        // A pause, then a touch in the next frame after which the main player's hand has changed.
        Fault{"TouchWhilePaused",
              [](TableChecksTest& t) {
                t.m().gameIsPaused = true;
                ASSERT_TRUE(t.run(1.0 / 60.0));
                game::gameManagerScript& m = t.m();
                std::swap(m.listOfCardsInTheMainPlayerHandRef[0],
                          m.listOfCardsInTheDiscardPileRef.back());
                t.scene.harness.pointerDown(10.0f, 10.0f);
              },
              "a touch acted while a card flew or a menu paused the game"},
        Fault{"ObjectLeftFromTheLastScene",
              [](TableChecksTest& t) {
                platform::Engine& engine = t.scene.harness.engine();
                engine.keepAcrossSceneLoads(engine.createObject("stray"));
                ASSERT_TRUE(t.run(1.0 / 60.0));
                ASSERT_TRUE(t.scene.harness.loadScene(game::kGameSceneName));
              },
              "object \"stray\" of the last scene is still there"},
        Fault{"RoutineLeftFromTheLastScene",
              [](TableChecksTest& t) {
                t.scene.harness.engine().scheduler().start(waitLong(), nullptr);
                ASSERT_TRUE(t.run(1.0 / 60.0));
                ASSERT_TRUE(t.scene.harness.loadScene(game::kGameSceneName));
              },
              "routines left from the last scene: 1"}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace app

// The help routine: one at a time holds the help text for 0.2 s; an important message shows the
// label, any other hides it; a finished hand hides it for good.

#include <gtest/gtest.h>

#include "tests/game/turn/TurnScene.h"

namespace game::test {
namespace {

class HelpRoutine : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.load(kOpponentPasses);
    scene.harness.advanceSeconds(0.3);
  }
  gameManagerScript& manager() { return scene.manager(); }
  bool labelShown() {
    const bool label = manager().helpTextObject->activeSelf();
    EXPECT_EQ(manager().helpTextContainerObject->activeSelf(), label);
    return label;
  }
  TurnScene scene;
};

TEST_F(HelpRoutine, ALaterRoutineWaitsForTheFirstToFinishItsStep) {
  manager().StartCoroutine(manager().SetHelpTextActive(false, -1, true));
  EXPECT_TRUE(labelShown());
  EXPECT_TRUE(manager().setHelpTextActiveRoutineIsRunning);
  manager().StartCoroutine(manager().SetHelpTextActive(false, -1, false));
  scene.harness.advanceSeconds(0.1);
  EXPECT_TRUE(labelShown());  // the second still waits
  scene.harness.advanceSeconds(0.15);
  EXPECT_FALSE(labelShown());
  EXPECT_TRUE(manager().setHelpTextActiveRoutineIsRunning);
  scene.harness.advanceSeconds(0.25);
  EXPECT_FALSE(manager().setHelpTextActiveRoutineIsRunning);
}

// The second clears the area the first has just lit and lights its own 0.2 s after it got the turn.
TEST_F(HelpRoutine, TwoRoutinesWithinTheStepLightTheLaterArea) {
  manager().SetMainButtonActive(false);
  manager().StartCoroutine(manager().SetHelpTextActive(false, 2, false));
  scene.harness.advanceSeconds(0.1);
  manager().StartCoroutine(manager().SetHelpTextActive(false, 0, false));
  scene.harness.advanceSeconds(0.15);
  EXPECT_EQ(scene.litAreas(), std::vector<int>{});
  scene.harness.advanceSeconds(0.2);
  EXPECT_EQ(scene.litAreas(), std::vector<int>{0});
  EXPECT_FALSE(manager().setHelpTextActiveRoutineIsRunning);
}

TEST_F(HelpRoutine, AFinishedHandHidesTheLabelAndKeepsTheTurn) {
  manager().StartCoroutine(manager().SetHelpTextActive(false, 1, true));
  EXPECT_TRUE(labelShown());
  manager().handIsFinished = true;
  scene.harness.advanceSeconds(0.25);
  EXPECT_FALSE(labelShown());
  EXPECT_EQ(scene.litAreas(), std::vector<int>{});
  EXPECT_TRUE(manager().setHelpTextActiveRoutineIsRunning);
}

// Once the hand has ended, a new routine hides the label at once and never takes the turn, so it
// cannot hold up the routines after it.
TEST_F(HelpRoutine, AfterTheHandHasEndedARoutineOnlyHidesTheLabel) {
  manager().StartCoroutine(manager().SetHelpTextActive(false, -1, true));
  scene.harness.advanceSeconds(0.25);
  ASSERT_TRUE(labelShown());
  ASSERT_FALSE(manager().setHelpTextActiveRoutineIsRunning);
  manager().handIsFinished = true;
  manager().StartCoroutine(manager().SetHelpTextActive(false, 0, true));
  EXPECT_FALSE(labelShown());
  EXPECT_FALSE(manager().setHelpTextActiveRoutineIsRunning);
  scene.harness.advanceSeconds(0.25);
  EXPECT_FALSE(labelShown());
  EXPECT_FALSE(manager().setHelpTextActiveRoutineIsRunning);
}

TEST_F(HelpRoutine, OutlinesLightExactlyOnePortrait) {
  for (const bool mainPlayer : {true, false, true}) {
    manager().ActivateOutlinesForPic(mainPlayer);
    EXPECT_EQ(manager().outlinesForPic[0]->activeSelf(), mainPlayer);
    EXPECT_EQ(manager().outlinesForPic[1]->activeSelf(), !mainPlayer);
  }
}

}  // namespace
}  // namespace game::test

// The test harness: scenes, stepping, time, run-until, presses on pixels and objects, the log.

#include <cmath>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/testing/TestHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Reacts to touches as a game script would: on the frame the pointer goes down it casts a ray
// through that point and notes the name of the object hit. A press that began on an active button
// is left to the button, so such a press leaves touched as it was.
class Toucher : public Component {
 public:
  void onUpdate() override {
    if (!engine().pointer().wentDown() || engine().ui().pressBeganOnActiveButton()) {
      return;
    }
    Camera* camera = engine().mainCamera();
    Vec2 p = engine().pointer().position();
    if (auto hit = raycast(engine(), camera->screenPointToRay({p.x, p.y, 0}), 900)) {
      touched.push_back(hit->object->name);
    }
  }
  std::vector<std::string> touched;
};

// Builds the scene the tests press on. The camera looks from z -100, so cardRef1 at z -10.1 is
// nearer than cardRef0 at z -10. The cards span x -0.5 to 0.5 and 0.3 to 1.3, which leaves only
// the strip from 0.3 to 0.5 in common.
void table(Engine& e) {
  SceneObject& cam = e.createObject("Main Camera");
  cam.position = {0, 0, -100};
  cam.addComponent<Camera>().orthographicSize = 3.6f;
  e.createObject("GameManager").addComponent<Toucher>();
  // Two overlapping cards: the right one is nearer and covers the left one's right part.
  for (int i = 0; i < 2; ++i) {
    SceneObject& card = e.createObject("cardRef" + std::to_string(i));
    card.tag = "cardTag";
    card.position = {0.8f * static_cast<float>(i), 0, -10 - 0.1f * static_cast<float>(i)};
    card.addComponent<BoxCollider>(Vec3{1, 1.4f, 0.01f});
  }
  SceneObject& canvas = e.createObject("MainCanvas");
  canvas.addComponent<Canvas>();
  SceneObject& button = e.createObject("settingsButton", &canvas);
  button.addComponent<RectTransform>(Vec2{-500, 300}, Vec2{100, 60});
  button.addComponent<Button>();
}

TEST(Harness, RegisteredSceneAndSteps) {
  TestHarness h;
  h.registerScene("table", table);
  EXPECT_TRUE(h.loadScene("table"));
  EXPECT_FALSE(h.loadScene("_nope"));
  h.step(3);
  EXPECT_EQ(h.engine().frameCount(), 3);
  h.advanceSeconds(0.5);
  // Half a second at 60 frames a second is 30 frames on top of the 3 stepped.
  EXPECT_EQ(h.engine().frameCount(), 33);
  EXPECT_NEAR(h.engine().time(), 33.0 / 60.0, 1e-9);
}

TEST(Harness, RunUntilSucceedsOrFailsClearly) {
  TestHarness h;
  h.buildScene(table);
  EXPECT_TRUE(h.runUntil([&] { return h.engine().frameCount() == 10; }, 20));
  // The run stops as soon as the condition holds, well before the limit of 20.
  EXPECT_EQ(h.engine().frameCount(), 10);
  ::testing::AssertionResult r = h.runUntil([] { return false; }, 5);
  EXPECT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("not met within 5 frames"), std::string::npos);
  // A failed run has used up its 5 frames: 10 + 5.
  EXPECT_EQ(h.engine().frameCount(), 15);
}

TEST(Harness, PressObjectFindsAVisiblePointOfACollider) {
  TestHarness h;
  h.buildScene(table);
  Toucher* toucher = h.engine().find("GameManager")->getComponent<Toucher>();
  EXPECT_TRUE(h.pressObject("cardRef0"));
  EXPECT_TRUE(h.pressObject("cardRef1"));
  EXPECT_EQ(toucher->touched, (std::vector<std::string>{"cardRef0", "cardRef1"}));
  // cardRef0 at its centre is visible (x 0 lies left of cardRef1's left edge at 0.3).
  std::optional<Vec2> p = h.pressPointOf(*h.engine().find("cardRef0"));
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 640, 1e-3);
}

TEST(Harness, PressObjectOnAButtonIsTheUisNotATouch) {
  TestHarness h;
  h.buildScene(table);
  int clicks = 0;
  h.engine().find("settingsButton")->getComponent<Button>()->onClick.addListener([&] { ++clicks; });
  EXPECT_TRUE(h.pressObject("settingsButton"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(h.engine().find("GameManager")->getComponent<Toucher>()->touched.empty());
}

// A press that begins on an active button is the button's, so a card is pressed beside one.
TEST(Harness, PressObjectOnACardAvoidsTheButtonsOverIt) {
  TestHarness h;
  h.buildScene(table);
  SceneObject& canvas = *h.engine().find("MainCanvas");
  SceneObject& small = h.engine().createObject("small", &canvas);
  small.addComponent<RectTransform>(Vec2{0, 0}, Vec2{40, 40});  // over cardRef0's centre
  small.addComponent<Button>();
  std::optional<Vec2> p = h.pressPointOf(*h.engine().find("cardRef0"));
  ASSERT_TRUE(p);
  // The button covers x 620 to 660 and y 340 to 380, which rules out the card's centre.
  EXPECT_FALSE(std::abs(p->x - 640) < 20 && std::abs(p->y - 360) < 20);
  EXPECT_TRUE(h.pressObject("cardRef0"));
  EXPECT_EQ(h.engine().find("GameManager")->getComponent<Toucher>()->touched,
            std::vector<std::string>{"cardRef0"});
  SceneObject& large = h.engine().createObject("large", &canvas);
  // At 100 pixels to a world unit the button spans -20 to 180 from the centre and cardRef1 30 to
  // 130, so no free point is left.
  large.addComponent<RectTransform>(Vec2{80, 0}, Vec2{200, 200});  // over all of cardRef1
  large.addComponent<Button>();
  EXPECT_FALSE(h.pressObject("cardRef1"));
  large.setActive(false);
  EXPECT_TRUE(h.pressObject("cardRef1"));
}

TEST(Harness, PressObjectFailsClearly) {
  TestHarness h;
  h.buildScene(table);
  h.engine().find("cardRef1")->setActive(false);
  ::testing::AssertionResult missing = h.pressObject("cardRef1");
  EXPECT_FALSE(missing);
  EXPECT_NE(std::string(missing.message()).find("no active object named"), std::string::npos);
  // It has neither a collider nor a button, so there is nothing on it to press.
  SceneObject& bare = h.engine().createObject("bare");
  ::testing::AssertionResult cannot = h.pressObject(bare);
  EXPECT_FALSE(cannot);
  EXPECT_NE(std::string(cannot.message()).find("cannot be pressed"), std::string::npos);
  // A card entirely under another one cannot be pressed.
  SceneObject& hidden = h.engine().createObject("hidden");
  // It lies at z 0, behind cardRef0 at z -10, and its half-unit square fits within that card's 1
  // by 1.4.
  hidden.position = {0, 0, 0};
  hidden.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.01f});
  EXPECT_FALSE(h.pressObject(hidden));
}

TEST(Harness, PressAtTakesTwoFramesAndTheLogIsReadable) {
  TestHarness h;
  h.buildScene(table);
  h.pressAt(640, 360);
  // The pointer goes down in one frame and up in the next, so it is no longer held afterwards.
  EXPECT_EQ(h.engine().frameCount(), 2);
  EXPECT_FALSE(h.engine().pointer().held());
  h.engine().loadScene("missing");
  EXPECT_TRUE(h.log().contains("no scene named \"missing\""));
  debugLog("DM : Wait for cards to be dealed.");
  EXPECT_EQ(h.log().lines().back(), "DM : Wait for cards to be dealed.");
}

// Buttons that end their own object or the whole scene: the press reports what it pressed.
TEST(Harness, PressObjectOnAButtonThatRemovesItselfReportsItsName) {
  for (bool reload : {false, true}) {
    TestHarness h;
    h.registerScene("table", table);
    ASSERT_TRUE(h.loadScene("table"));
    SceneObject* button = h.engine().find("settingsButton");
    button->getComponent<Button>()->onClick.addListener([&h, button, reload] {
      if (reload) {
        h.engine().loadScene("table");
      } else {
        h.engine().destroy(*button);
      }
    });
    ::testing::AssertionResult pressed = h.pressObject(*button);
    // The button that was pressed is no longer part of the scene in either round, so pressObject
    // has to take its name before it presses.
    EXPECT_TRUE(pressed);
    EXPECT_NE(std::string(pressed.message()).find("\"settingsButton\""), std::string::npos);
    // Reloading runs table again and so brings a new settingsButton; destroying leaves none.
    EXPECT_EQ(h.engine().find("settingsButton") != nullptr, reload);
  }
}

TEST(Harness, AdvanceSecondsWithFramesOfNoTimeFailsInsteadOfHanging) {
  TestHarness h;
  h.buildScene(table);
  h.backend().setFrameStep(0.0);
  // With a step of 0 the clock would never reach the target, so the call must report failure
  // itself; the macro catches that failure and checks its text.
  EXPECT_NONFATAL_FAILURE(h.advanceSeconds(1.0), "time does not advance");
  h.backend().setFrameStep(0.25);
  // Four frames of 0.25 add up to 1.0 without rounding, and the total also shows that the failed
  // call left the time at 0.
  h.advanceSeconds(1.0);
  EXPECT_DOUBLE_EQ(h.engine().time(), 1.0);
}

}  // namespace
}  // namespace platform

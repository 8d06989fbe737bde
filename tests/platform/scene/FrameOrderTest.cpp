// The order of one frame, and the frame clock.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Journal.h"
#include "platform/testing/TestHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::test {
namespace {

using ::testing::ElementsAre;

// Queues work for several later phases in the update of frame 2, so that one frame shows the order
// in which they are carried out.
class Phases : public Component {
 public:
  explicit Phases(Journal& journal) : j(&journal) {}
  void onUpdate() override {
    j->push_back("update (pointer down " + std::to_string(engine().pointer().wentDown()) + ")");
    if (engine().frameCount() == 2) {
      StartCoroutine(nextFrame());
      StartCoroutine(endOfFrame());
      engine().destroy(*engine().find("doomed"));
      engine().loadScene("next");
    }
  }
  // Started in the update of frame 2, this would be due in frame 3, but the scene load at the end
  // of frame 2 removes its component first, so its entry must not reach the journal.
  Routine nextFrame() {
    co_await WaitForNextFrame{};
    j->push_back("due routines");
  }
  Routine endOfFrame() {
    co_await WaitForEndOfFrame{};
    j->push_back("end-of-frame waits");
  }
  Journal* j;
};

// Writes from its destructor, so the entry marks the moment the object is really removed and not
// the call to destroy().
class Removed : public Component {
 public:
  explicit Removed(Journal& journal) : j(&journal) {}
  ~Removed() override { j->push_back("removals"); }
  Journal* j;
};

TEST(Frame, RunsItsStepsInTheDesignedOrder) {
  TestHarness h;
  Journal j;
  h.backend().onRender = [&](Engine&) { j.push_back("render"); };
  h.registerScene("next", [&](Engine& e) {
    j.push_back("scene load");
    e.createObject("survivor?");
  });
  h.buildScene([&](Engine& e) {
    SceneObject& canvas = e.createObject("canvas");
    canvas.addComponent<Canvas>();
    SceneObject& button = e.createObject("button", &canvas);
    button.addComponent<RectTransform>(Vec2{0, 0}, Vec2{1280, 720});
    button.addComponent<Button>().onClick.addListener([&] { j.push_back("click"); });
    e.createObject("phases").addComponent<Phases>(j);
    e.createObject("doomed").addComponent<Removed>(j);
  });
  // The button is as large as the screen, so the press lands on it. The click is delivered ahead
  // of frame 2's updates, which is why it comes before the second update entry.
  h.pressAt(640, 360);  // frame 1: down; frame 2: up (the click)
  EXPECT_THAT(j,
              ElementsAre("update (pointer down 1)", "render", "click", "update (pointer down 0)",
                          "render", "end-of-frame waits", "removals", "scene load"));
  j.clear();
  h.step();
  EXPECT_THAT(j, ElementsAre("render"));  // the old scene (and the due routine) went with the load
}

TEST(Frame, DueRoutinesRunAfterUpdatesAndBeforeRender) {
  TestHarness h;
  Journal j;
  h.backend().onRender = [&](Engine&) { j.push_back("render"); };
  Host* host = nullptr;
  h.buildScene([&](Engine& e) {
    host = &e.createObject("host").addComponent<Host>();
    e.createObject("updater").addComponent<Recorder>(j);
  });
  // The routine reaches its captures through this lambda object, so the lambda has to stay in
  // scope until the routine has finished.
  auto body = [&]() -> Routine {
    co_await WaitForNextFrame{};
    j.push_back("routine");
    co_await WaitForEndOfFrame{};
    j.push_back("end of frame");
  };
  host->StartCoroutine(body());
  // Drops the updater's create and start entries, written while the scene was built.
  j.clear();
  h.step();
  EXPECT_THAT(j, ElementsAre("update updater", "routine", "render", "end of frame"));
}

class ClockReader : public Component {
 public:
  void onUpdate() override {
    times.push_back(engine().time());
    deltas.push_back(engine().deltaTime());
  }
  std::vector<double> times;
  std::vector<double> deltas;
};

// Building a scene doesn't advance the clock, so it still reads zero before the first step. The
// steps are exact in binary, which allows exact comparison: 0.25, 0.25 + 0.25 = 0.5, then 0.5 +
// 0.5 = 1.0.
TEST(Frame, ClockAdvancesAtTheStartOfEachFrame) {
  TestHarness h({1280, 720}, 0.25);
  ClockReader* clock = nullptr;
  h.buildScene([&](Engine& e) { clock = &e.createObject("clock").addComponent<ClockReader>(); });
  EXPECT_EQ(h.engine().time(), 0.0);
  EXPECT_EQ(h.engine().deltaTime(), 0.0);
  EXPECT_EQ(h.engine().frameCount(), 0);
  h.step(2);
  h.backend().setFrameStep(0.5);
  h.step();
  EXPECT_THAT(clock->times, ElementsAre(0.25, 0.5, 1.0));
  EXPECT_THAT(clock->deltas, ElementsAre(0.25, 0.25, 0.5));
  EXPECT_EQ(h.engine().frameCount(), 3);
}

}  // namespace
}  // namespace platform::test

// A window sleeps while the table stands still: after a frame that showed nothing new it runs the
// next frame only for new input or once the engine's next due time has come. Played here frame by
// frame, the real table must never change its look in a frame such a window would have skipped,
// and a table waiting for the player must leave it asleep most of the time.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/DrawListBuilder.h"
#include "platform/render/ShownFrame.h"
#include "platform/text/TextRenderer.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

class SleepingWindow {
 public:
  explicit SleepingWindow(TableScene& scene) : scene(scene) {
    scene.harness.backend().onRender = [this](platform::Engine& e) {
      platform::buildDrawList(e, text, list);
      showedNew = !shown.matches(list);
      if (showedNew) shown.remember(list);
    };
  }

  // One frame, with the pointer events queued for it when `input`.
  void step(bool input = false) {
    const bool calledFor = showedNew;
    scene.harness.step();
    const double now = scene.harness.engine().time();
    const bool run = input || calledFor || now >= due;
    if (run) {
      woken.push_back(now);
    } else {
      EXPECT_FALSE(showedNew) << "the look changed at " << now << " s, in a frame a sleeping "
                              << "window skips (the next due time was " << due << " s)";
      ++skipped;
    }
    due = scene.harness.engine().nextDueTime();
  }

  void stepSeconds(double seconds) {
    const double until = scene.harness.engine().time() + seconds - 1e-9;
    while (scene.harness.engine().time() < until) step();
  }

  // A mouse press where the object is the topmost hit: down in one frame, up in the next.
  void press(platform::SceneObject& object) {
    const std::optional<platform::Vec2> at = scene.harness.pressPointOf(object);
    ASSERT_TRUE(at.has_value()) << object.name;
    scene.harness.pointerMove(at->x, at->y);
    scene.harness.pointerDown(at->x, at->y);
    step(true);
    scene.harness.pointerUp(at->x, at->y);
    step(true);
  }

  // Frames the window runs between these running times.
  int wokenBetween(double from, double to) const {
    int count = 0;
    for (const double t : woken) count += t >= from && t < to ? 1 : 0;
    return count;
  }

  int skipped = 0;

 private:
  TableScene& scene;
  platform::TextRenderer text;
  platform::DrawList list;
  platform::ShownFrame shown;
  bool showedNew = true;
  double due = 0.0;
  std::vector<double> woken;
};

TEST(StillTable, ChangesItsLookOnlyInFramesASleepingWindowRuns) {
  TableScene scene;
  scene.storeWhoPlaysFirst(true);
  scene.load();
  SleepingWindow window(scene);
  gameManagerScript& m = scene.manager();

  // The deal, the face-up card offered to the player with its breathing glow, then a long wait.
  window.stepSeconds(28.0);
  ASSERT_EQ(m.gameStatus, 0);
  // Asleep but for a few frames a second while the table waits (music plays on).
  EXPECT_LE(window.wokenBetween(8.0, 28.0), 5 * 20);

  // Pass (the draw from the stock follows), discard: flights, hints, the opponent's turns.
  window.press(*m.mainButtonRef);
  for (int frame = 0; frame < 60 * 20 && m.gameStatus != 1 && m.gameStatus != 2; ++frame) {
    window.step();
  }
  if (m.gameStatus == 1) {
    window.stepSeconds(3.0);
    window.press(*m.listOfAllShuffledCards[m.listOfCardsInStockPile.back()].cardObject);
  }
  window.stepSeconds(3.0);
  ASSERT_EQ(m.gameStatus, 2);
  window.press(*m.listOfAllShuffledCards[m.listOfCardsInTheMainPlayerHandRef.front()].cardObject);
  window.stepSeconds(20.0);
  EXPECT_GT(window.skipped, 60 * 30);
}

}  // namespace
}  // namespace game::test

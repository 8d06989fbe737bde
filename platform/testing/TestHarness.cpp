/*
 * Drives an engine on a headless backend for tests. Scenes reach the engine by name or as
 * builders, time moves in whole engine steps, and pointer input is queued on the backend for the
 * following steps to pick up. Pressing and waiting are built on those same steps, so they run the
 * rest of the scene as well. Lookups, presses and waits on a condition report through gtest
 * assertion results, while advanceSeconds records a test failure itself.
 */
#include "platform/testing/TestHarness.h"

#include "platform/input/PressPoint.h"

namespace platform {

TestHarness::TestHarness(ScreenSize screen, double frameStep)
    : headless(screen, frameStep), sceneEngine(headless) {}

void TestHarness::registerScene(std::string name, SceneBuilder builder) {
  sceneEngine.registerScene(std::move(name), std::move(builder));
}

::testing::AssertionResult TestHarness::loadScene(std::string_view name) {
  if (!sceneEngine.hasScene(name)) {
    return ::testing::AssertionFailure() << "no scene named \"" << name << "\" is registered";
  }
  sceneEngine.loadScene(name);
  return ::testing::AssertionSuccess();
}

void TestHarness::buildScene(SceneBuilder builder, std::string name) {
  sceneEngine.buildScene(std::move(builder), std::move(name));
}

void TestHarness::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    sceneEngine.step();
  }
}

void TestHarness::advanceSeconds(double seconds) {
  // The target is fixed once from the starting time, and whole frames are stepped until it is
  // reached. The tolerance keeps rounding in the summed frame times from costing an extra frame.
  const double target = sceneEngine.time() + seconds;
  while (sceneEngine.time() + Scheduler::kTimeTolerance < target) {
    const double before = sceneEngine.time();
    sceneEngine.step();
    // Written as a negation so that a time that turns into NaN stops the loop too.
    if (!(sceneEngine.time() > before)) {
      ADD_FAILURE() << "advanceSeconds: time does not advance (frame step "
                    << sceneEngine.deltaTime() << " s); stopped at frame "
                    << sceneEngine.frameCount();
      return;
    }
  }
}

::testing::AssertionResult TestHarness::runUntil(const std::function<bool()>& condition,
                                                 int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) {
      return ::testing::AssertionSuccess() << "after " << i << " frames";
    }
    sceneEngine.step();
  }
  // One last test after the final step, so the condition is tested up to maxFrames + 1 times; with
  // maxFrames 0 it is tested once and no frame runs.
  if (condition()) {
    return ::testing::AssertionSuccess() << "after " << maxFrames << " frames";
  }
  return ::testing::AssertionFailure()
         << "runUntil: condition not met within " << maxFrames << " frames (now frame "
         << sceneEngine.frameCount() << ", time " << sceneEngine.time() << " s)";
}

void TestHarness::pressAt(float x, float y) {
  headless.pointerDown(x, y);
  headless.pointerUp(x, y);
  step(2);  // the went-down frame, then the went-up frame
}

std::optional<Vec2> TestHarness::pressPointOf(SceneObject& object) {
  return platform::pressPointOf(sceneEngine, object);
}

::testing::AssertionResult TestHarness::pressObject(SceneObject& object) {
  std::optional<Vec2> p = pressPointOf(object);
  if (!p) {
    return ::testing::AssertionFailure()
           << "pressObject: \"" << object.name
           << "\" cannot be pressed (inactive, covered, or neither a UI element nor a collider "
              "seen by the main camera)";
  }
  // The press may remove the object (a button that closes its menu, a scene load): name it first.
  const std::string name = object.name;
  pressAt(p->x, p->y);
  // Success means the press was sent at that point, not that the object reacted to it.
  return ::testing::AssertionSuccess()
         << "pressed \"" << name << "\" at (" << p->x << ", " << p->y << ")";
}

::testing::AssertionResult TestHarness::pressObject(std::string_view name) {
  SceneObject* object = sceneEngine.find(name);
  if (object == nullptr) {
    return ::testing::AssertionFailure()
           << "pressObject: no active object named \"" << name << "\"";
  }
  return pressObject(*object);
}

}  // namespace platform

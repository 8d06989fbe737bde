/*
 * Drives an engine from test code on a backend the harness owns: scenes are registered, loaded or
 * built, frames are stepped, and presses are fed in as pointer events. Loading a scene, waiting
 * for a condition and pressing an object report through gtest assertion results, while
 * advanceSeconds records a failure itself when time stands still.
 */
#include "platform/testing/TestHarness.h"

#include "platform/input/PressPoint.h"

namespace platform {

// The engine is constructed on the backend, so backend_ has to be declared before engine_ in the
// class.
TestHarness::TestHarness(ScreenSize screen, double frameStep)
    : backend_(screen, frameStep), engine_(backend_) {}

void TestHarness::registerScene(std::string name, SceneBuilder builder) {
  engine_.registerScene(std::move(name), std::move(builder));
}

::testing::AssertionResult TestHarness::loadScene(std::string_view name) {
  if (!engine_.hasScene(name)) {
    return ::testing::AssertionFailure() << "no scene named \"" << name << "\" is registered";
  }
  engine_.loadScene(name);
  return ::testing::AssertionSuccess();
}

void TestHarness::buildScene(SceneBuilder builder, std::string name) {
  engine_.buildScene(std::move(builder), std::move(name));
}

void TestHarness::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine_.step();
  }
}

void TestHarness::advanceSeconds(double seconds) {
  const double target = engine_.time() + seconds;
  // Ten steps of 0.1 add up to just under 1.0 in doubles; the tolerance is there to absorb such
  // rounding, which would otherwise cost an extra frame.
  while (engine_.time() + Scheduler::kTimeTolerance < target) {
    const double before = engine_.time();
    engine_.step();
    // Without this check a frame step of zero would loop forever; the negated form also stops on
    // NaN.
    if (!(engine_.time() > before)) {
      ADD_FAILURE() << "advanceSeconds: time does not advance (frame step " << engine_.deltaTime()
                    << " s); stopped at frame " << engine_.frameCount();
      return;
    }
  }
}

::testing::AssertionResult TestHarness::runUntil(const std::function<bool()>& condition,
                                                 int maxFrames) {
  // The condition is tested before each step and once more after the last, so one that already
  // holds costs no frame.
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) {
      return ::testing::AssertionSuccess() << "after " << i << " frames";
    }
    engine_.step();
  }
  if (condition()) {
    return ::testing::AssertionSuccess() << "after " << maxFrames << " frames";
  }
  return ::testing::AssertionFailure()
         << "runUntil: condition not met within " << maxFrames << " frames (now frame "
         << engine_.frameCount() << ", time " << engine_.time() << " s)";
}

void TestHarness::pressAt(float x, float y) {
  backend_.pointerDown(x, y);
  backend_.pointerUp(x, y);
  step(2);  // the went-down frame, then the went-up frame
}

std::optional<Vec2> TestHarness::pressPointOf(SceneObject& object) {
  // The qualified name picks the free function; unqualified, the call would find this member
  // instead.
  return platform::pressPointOf(engine_, object);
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
  return ::testing::AssertionSuccess()
         << "pressed \"" << name << "\" at (" << p->x << ", " << p->y << ")";
}

::testing::AssertionResult TestHarness::pressObject(std::string_view name) {
  SceneObject* object = engine_.find(name);
  if (object == nullptr) {
    return ::testing::AssertionFailure()
           << "pressObject: no active object named \"" << name << "\"";
  }
  return pressObject(*object);
}

}  // namespace platform

#pragma once
// A test harness for engine and scenario tests: a headless engine with a log capture.
//
//   TestHarness h;                       // 1280x720, 1/60 s frames
//   h.buildScene([](Engine& e) { ... }); // or h.registerScene("table", builder);
//   h.loadScene("table") h.step(10); EXPECT_TRUE(h.runUntil([&] { return done; }, 600));
//   EXPECT_TRUE(h.pressObject("mainButtonRef"));
//   EXPECT_TRUE(h.log().contains("the opponent is playing"));

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/headless/HeadlessBackend.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace platform {

class TestHarness {
 public:
  explicit TestHarness(ScreenSize screen = HeadlessBackend::kDefaultScreen,
                       double frameStep = HeadlessBackend::kDefaultFrameStep);

  Engine& engine() { return sceneEngine; }
  const Engine& engine() const { return sceneEngine; }
  HeadlessBackend& backend() { return headless; }
  // Every debug log line since the harness was made (or since log().clear()).
  LogCapture& log() { return logCapture; }

  // ---- Scenes (loaded at once, before the next frame)
  void registerScene(std::string name, SceneBuilder builder);
  ::testing::AssertionResult loadScene(std::string_view name);
  void buildScene(SceneBuilder builder, std::string name = "");

  // ---- Time
  void step(int frames = 1);
  // Steps frames until the running time has grown by `seconds` (within the scheduler's tolerance);
  // adds a test failure and stops if a frame takes no time.
  void advanceSeconds(double seconds);
  // Steps until the condition holds (tested before each frame); fails, saying so, after maxFrames.
  ::testing::AssertionResult runUntil(const std::function<bool()>& condition, int maxFrames = 600);

  // ---- Pointer
  // Queues events for the next frame without stepping.
  void pointerDown(float x, float y) { headless.pointerDown(x, y); }
  void pointerMove(float x, float y) { headless.pointerMove(x, y); }
  void pointerUp(float x, float y) { headless.pointerUp(x, y); }
  // A press: down, then up, at a pixel (bottom-left origin); steps the two frames they take.
  void pressAt(float x, float y);
  // Presses an object at a point where it is the topmost hit (see platform/input/PressPoint.h): a
  // UI element where it (or its button) is the topmost element, a world object where its collider
  // is the nearest ray hit and no active UI button lies over it.
  ::testing::AssertionResult pressObject(SceneObject& object);
  // The same for the first active object with this name.
  ::testing::AssertionResult pressObject(std::string_view name);
  // The pixel pressObject would press, if any.
  std::optional<Vec2> pressPointOf(SceneObject& object);

 private:
  LogCapture logCapture;  // first: lives longer than the engine
  HeadlessBackend headless;
  Engine sceneEngine;
};

}  // namespace platform

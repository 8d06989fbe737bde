// Presses made by the program (--input, --autoplay) are asked for in every frame, so a window that
// sleeps while the table stands still keeps running every frame while a press source is attached.
// A drag moves the pointer in a step every frame, as a hand would, before it lets go.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ScriptedPointer.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/scene/Engine.h"

namespace app {
namespace {

class NoPresses : public PressSource {
 public:
  std::optional<platform::Vec2> pressNow(const platform::Engine&) override {
    ++asked;
    return std::nullopt;
  }
  const std::string& failure() const override { return none; }
  int asked = 0;

 private:
  std::string none;
};

TEST(ScriptedPointer, KeepsEveryFrameDueWhileAPressSourceIsAttached) {
  platform::HeadlessBackend headless;
  ScriptedPointer backend(headless);
  platform::Engine engine(backend);
  engine.buildScene([](platform::Engine&) {});
  engine.step();
  EXPECT_EQ(engine.nextDueTime(), std::numeric_limits<double>::infinity());  // nothing due

  NoPresses source;
  backend.attach(engine, source);
  for (int frame = 0; frame < 3; ++frame) {
    engine.step();
    EXPECT_EQ(engine.nextDueTime(), engine.time());
  }
  EXPECT_EQ(source.asked, 3);
}

class OneDrag : public PressSource {
 public:
  std::optional<PointerDrag> dragNow(const platform::Engine&) override {
    if (made) return std::nullopt;
    made = true;
    return PointerDrag{{100.0f, 50.0f}, {400.0f, 290.0f}};
  }
  std::optional<platform::Vec2> pressNow(const platform::Engine&) override {
    ++pressesAsked;
    return std::nullopt;
  }
  const std::string& failure() const override { return none; }
  bool made = false;
  int pressesAsked = 0;

 private:
  std::string none;
};

// Down at the card, a step toward the end in every frame of the 0.2 s, slow at both ends, a frame
// held still at the end, then up there; nothing else is asked for meanwhile.
TEST(ScriptedPointer, DragsInAStepEveryFrameOverTheHandsTime) {
  platform::HeadlessBackend headless;
  ScriptedPointer backend(headless);
  platform::Engine engine(backend);
  engine.buildScene([](platform::Engine&) {});
  OneDrag source;
  backend.attach(engine, source);
  engine.step();
  ASSERT_TRUE(engine.pointer().wentDown());
  EXPECT_EQ(engine.pointer().position(), (platform::Vec2{100.0f, 50.0f}));
  const double down = engine.time();
  std::vector<float> xs;
  while (!engine.pointer().wentUp() && xs.size() < 100) {
    engine.step();
    xs.push_back(engine.pointer().position().x);
    if (!engine.pointer().wentUp()) {
      EXPECT_TRUE(engine.pointer().held());
    }
  }
  ASSERT_TRUE(engine.pointer().wentUp());
  EXPECT_EQ(engine.pointer().position(), (platform::Vec2{400.0f, 290.0f}));
  // Twelve steps of a sixtieth, the last one at the end, then the frame that lets go.
  EXPECT_NEAR(engine.time() - down, PointerDrag::kHandTime + 1.0 / 60.0, 1e-9);
  ASSERT_EQ(xs.size(), 13u);
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]);
  EXPECT_FLOAT_EQ(xs[11], 400.0f);
  // Slow at the start and the end, fast in the middle.
  EXPECT_LT(xs[0] - 100.0f, xs[6] - xs[5]);
  EXPECT_LT(xs[10] - xs[9], xs[6] - xs[5]);
  EXPECT_EQ(source.pressesAsked, 0);
  engine.step();
  EXPECT_EQ(source.pressesAsked, 1);
}

// The scene sees the screen it is shown on: the size and whether it is a web page.
TEST(ScriptedPointer, TellsWhatTheScreenBehindItIs) {
  platform::HeadlessBackend headless({720, 1280});
  const ScriptedPointer backend(headless);
  EXPECT_EQ(backend.screenSize().height, 1280);
  EXPECT_FALSE(backend.showsAWebPage());
  headless.setShowsAWebPage(true);
  EXPECT_TRUE(backend.showsAWebPage());
}

}  // namespace
}  // namespace app

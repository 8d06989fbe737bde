// Presses made by the program (--input, --autoplay) are asked for in every frame, so a window that
// sleeps while the table stands still keeps running every frame while a press source is attached.

#include <limits>
#include <optional>
#include <string>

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

// The keyboard's frames: the presses queued before a frame are that frame's and no other's, the
// engine takes them from its backend, and scripts name the keys.

#include <gtest/gtest.h>

#include "platform/input/Keyboard.h"
#include "platform/testing/TestHarness.h"

namespace platform {
namespace {

// The second field of a KeyEvent is Shift, false when left out. A frame replaces the previous
// frame's presses with the queue, so the last beginFrame(), with nothing queued, leaves the list
// empty.
TEST(Keyboard, AFrameHasThePressesQueuedBeforeItAndNoOther) {
  Keyboard keyboard;
  keyboard.queue({Key::Tab, true});
  keyboard.queue({Key::Enter});
  keyboard.beginFrame();
  EXPECT_EQ(keyboard.pressed(), (std::vector<KeyEvent>{{Key::Tab, true}, {Key::Enter}}));
  EXPECT_TRUE(keyboard.wentDown(Key::Enter));
  EXPECT_FALSE(keyboard.wentDown(Key::S));
  keyboard.queue({Key::S});
  keyboard.beginFrame();
  EXPECT_EQ(keyboard.pressed(), (std::vector<KeyEvent>{{Key::S}}));
  keyboard.beginFrame();
  EXPECT_TRUE(keyboard.pressed().empty());
}

TEST(Keyboard, TheEngineTakesTheBackendsKeysWithTheNextFrame) {
  TestHarness h;
  // The press waits until the engine steps, and the step after that drops it again.
  h.backend().keyPress({Key::Escape});
  EXPECT_TRUE(h.engine().keyboard().pressed().empty());
  h.step();
  EXPECT_TRUE(h.engine().keyboard().wentDown(Key::Escape));
  h.step();
  EXPECT_TRUE(h.engine().keyboard().pressed().empty());
}

TEST(Keyboard, KeysByTheirScriptNames) {
  for (const char* name : {"Left", "Right", "Up", "Down", "Tab", "Shift+Tab", "Enter", "Space", "S",
                           "Escape", "F11"}) {
    // Name to key and back must give the same text, so the two functions can't drift apart.
    const std::optional<KeyEvent> key = keyNamed(name);
    ASSERT_TRUE(key.has_value()) << name;
    EXPECT_EQ(keyName(*key), name);
  }
  EXPECT_EQ(keyNamed("Shift+Tab"), (KeyEvent{Key::Tab, true}));
  // Matching is exact: case counts, a trailing space or a modifier without a key is refused, and
  // F1 isn't taken for F11.
  for (const char* name : {"", "F1", "enter", "Shift+", "shift+Tab", "Tab "}) {
    EXPECT_FALSE(keyNamed(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace platform

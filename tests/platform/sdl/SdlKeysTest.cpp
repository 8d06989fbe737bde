// The window's keys: the game's keys reach the engine as presses (Shift with Tab, a held arrow's
// repeats, not a held Enter's), other keys are not its business, and F11 flips full screen.

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/platform/sdl/TestWindow.h"

namespace platform {
namespace {

void pushKey(SDL_Keycode code, bool repeat = false, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = code;
  event.key.keysym.mod = mod;
  event.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&event);
}

std::vector<KeyEvent> poll(SdlBackend& backend) {
  std::vector<PointerEvent> pointer;
  backend.pollPointerEvents(1, pointer);
  std::vector<KeyEvent> keys;
  backend.pollKeyEvents(1, keys);
  return keys;
}

TEST(SdlKeysTest, TheGamesKeysArePressesAndF11FlipsFullScreen) {
  AudioMixer mixer;
  auto backend = test::openBackend(mixer);
  ASSERT_NE(backend, nullptr);

  pushKey(SDLK_TAB, false, KMOD_LSHIFT);
  pushKey(SDLK_LEFT);
  pushKey(SDLK_LEFT, true);
  pushKey(SDLK_RETURN);
  pushKey(SDLK_RETURN, true);
  pushKey(SDLK_a);
  pushKey(SDLK_s);
  pushKey(SDLK_ESCAPE);
  EXPECT_EQ(
      poll(*backend),
      (std::vector<KeyEvent>{
          {Key::Tab, true}, {Key::Left}, {Key::Left}, {Key::Enter}, {Key::S}, {Key::Escape}}));
  EXPECT_TRUE(poll(*backend).empty());

  const bool full = backend->placement().fullscreen;
  pushKey(SDLK_F11);
  EXPECT_TRUE(poll(*backend).empty());
  EXPECT_NE(backend->placement().fullscreen, full);
  pushKey(SDLK_F11);
  poll(*backend);
  EXPECT_EQ(backend->placement().fullscreen, full);
}

}  // namespace
}  // namespace platform

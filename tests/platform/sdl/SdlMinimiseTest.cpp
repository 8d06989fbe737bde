#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/platform/sdl/TestWindow.h"

namespace platform {
namespace {

void sendWindowEvent(SdlBackend& backend, Uint8 windowEvent) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = windowEvent;
  SDL_PushEvent(&event);
  std::vector<PointerEvent> events;
  backend.pollPointerEvents(1, events);
}

// A minimised window mutes the mixer (which renders silence while its voices move on) and a
// restored or maximised one lifts the mute; in between, frames and the game clock run on.
TEST(SdlMinimiseTest, AMinimisedWindowIsSilentAndTheGameGoesOn) {
  AudioMixer mixer;
  auto backend = test::openBackend(mixer);
  ASSERT_NE(backend, nullptr);
  Engine engine(*backend);
  engine.buildScene([](Engine&) {});
  engine.step();
  EXPECT_FALSE(mixer.muted());

  for (const Uint8 lift : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MAXIMIZED}) {
    sendWindowEvent(*backend, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(mixer.muted());
    const double gameTime = engine.time();
    for (int i = 0; i < 5; ++i) {
      engine.step();
    }
    EXPECT_TRUE(mixer.muted());
    EXPECT_GT(engine.time(), gameTime);
    sendWindowEvent(*backend, lift);
    EXPECT_FALSE(mixer.muted());
  }
}

}  // namespace
}  // namespace platform

// Full screen, made by the window system or by the window covering the display: F11 fills the
// display and a second F11 gives the window back its size, from a window or from --fullscreen.
// The scene in play keeps its layout; the next one is laid out at the window's new size.

#include <memory>
#include <string>
#include <utility>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "tests/platform/sdl/TestWindow.h"

namespace platform {
namespace {

using By = SdlBackend::FullScreenBy;
using Size = std::pair<int, int>;  // width, height

void pressF11() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&event);
}

// The size the next scene is laid out at; the scene in play keeps its own meanwhile.
Size sceneSize(const Engine& engine) { return {engine.screenWidth(), engine.screenHeight()}; }

Size nextSceneSize(Engine& engine) {
  const Size before = sceneSize(engine);
  for (int i = 0; i < 3; ++i) {
    engine.step();
  }
  EXPECT_EQ(sceneSize(engine), before);
  engine.buildScene([](Engine&) {});
  return sceneSize(engine);
}

TEST(SdlFullScreenTest, F11FillsTheDisplayAndF11AgainGivesTheWindowItsSizeBack) {
  const struct {
    By by;
    bool startFull;
  } cases[] = {{By::WindowSystem, false},
               {By::WindowSystem, true},
               {By::CoveringTheDisplay, false},
               {By::CoveringTheDisplay, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.by == By::WindowSystem ? "window system" : "covering") +
                 (c.startFull ? ", --fullscreen" : ", from a window"));
    AudioMixer mixer;
    SdlBackend::Options options;
    options.fullScreenBy = c.by;
    options.fullscreen = c.startFull;
    auto backend = test::openBackend(mixer, options);
    ASSERT_NE(backend, nullptr);
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    const Size full{display.w, display.h};
    const Size windowed{320, 240};
    ASSERT_NE(full, windowed);
    Engine engine(*backend);
    engine.buildScene([](Engine&) {});

    Size expected = c.startFull ? full : windowed;
    EXPECT_EQ(sceneSize(engine), expected);
    for (int press = 0; press < 3; ++press) {
      pressF11();
      expected = expected == full ? windowed : full;
      EXPECT_EQ(nextSceneSize(engine), expected) << "after F11 " << press + 1;
      EXPECT_EQ(backend->placement().fullscreen, expected == full);
    }
  }
}

}  // namespace
}  // namespace platform

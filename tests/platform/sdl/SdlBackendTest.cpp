#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PictureRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/software/SoftwareRenderer.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "tests/platform/sdl/TestWindow.h"

namespace platform {
namespace {

// A picture with a gradient, so sampling differences show.
Picture gradient() {
  Picture picture("gradient", 64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      std::uint8_t* p = picture.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 4);
      p[1] = static_cast<std::uint8_t>(y * 4);
      p[2] = 128;
      p[3] = 255;
    }
  }
  return picture;
}

void buildScene(Engine& engine, const Picture& picture) {
  SceneObject& camera = engine.createObject("camera");
  camera.position = {0, 0, -10};
  camera.addComponent<Camera>().orthographicSize = 3.0f;

  SceneObject& card = engine.createObject("card");
  card.addComponent<PictureRenderer>(&picture, Vec2{2.0f, 2.0f});

  SceneObject& canvasObject = engine.createObject("canvas");
  canvasObject.addComponent<Canvas>().referenceResolution = {320, 240};
  SceneObject& panel = engine.createObject("panel", &canvasObject);
  auto& rect = panel.addComponent<RectTransform>(Vec2{-80, 60}, Vec2{100, 50});
  (void)rect;
  panel.addComponent<Image>(nullptr, Color{0.9f, 0.2f, 0.1f, 0.5f});
  SceneObject& label = engine.createObject("label", &canvasObject);
  label.addComponent<RectTransform>(Vec2{0, -80}, Vec2{300, 40});
  label.addComponent<TextLabel>("KNOCK 10 \xE2\x99\xA5", 28.0f).color = {1, 1, 1, 1};
}

using test::openBackend;

TEST(SdlBackendTest, RunsFramesAndItsPictureMatchesTheSoftwareRenderer) {
  AudioMixer mixer;
  auto backend = openBackend(mixer);
  ASSERT_NE(backend, nullptr);
  ASSERT_EQ(backend->screenSize().width, 320);
  ASSERT_EQ(backend->screenSize().height, 240);

  const Picture picture = gradient();
  TextRenderer text;
  backend->buildFrame = [&](Engine& e, DrawList& list) { buildDrawList(e, text, list); };
  std::vector<std::uint8_t> sdlPixels;
  int width = 0;
  int height = 0;
  DrawList lastList;
  backend->afterDraw = [&](Engine&, const DrawList& list) {
    lastList = list;
    ASSERT_TRUE(backend->readFrame(sdlPixels, width, height));
  };

  Engine engine(*backend);
  engine.buildScene([&](Engine& e) { buildScene(e, picture); });
  for (int i = 0; i < 300; ++i) {
    engine.step();
  }
  EXPECT_EQ(backend->framesPresented(), 1);  // the scene stands still
  ASSERT_EQ(width, 320);
  ASSERT_EQ(height, 240);

  // The frame shows the scene: the gradient card spreads many colours across the middle.
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < sdlPixels.size(); i += 4) {
    colours.insert(sdlPixels[i] | (sdlPixels[i + 1] << 8) | (sdlPixels[i + 2] << 16));
  }
  EXPECT_GT(colours.size(), 500u);

  SoftwareRenderer software;
  const Picture& expected = software.render(lastList);
  ASSERT_EQ(expected.rgba.size(), sdlPixels.size());
  // Both sample bilinearly and blend source-over; they may differ by rounding and by edge
  // coverage, so compare the mean and count the pixels that differ clearly.
  long long total = 0;
  int clearlyDifferent = 0;
  for (std::size_t i = 0; i < sdlPixels.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      const int d = std::abs(int{sdlPixels[i + c]} - int{expected.rgba[i + c]});
      total += d;
      if (d > 48) {
        ++clearlyDifferent;
      }
    }
  }
  const double mean = static_cast<double>(total) / (320.0 * 240.0 * 3.0);
  EXPECT_LT(mean, 3.0);
  EXPECT_LT(clearlyDifferent, 320 * 240 * 3 / 100);  // under 1 %
}

TEST(SdlBackendTest, ScreenPointsHaveTheirOriginAtTheBottomLeft) {
  AudioMixer mixer;
  auto backend = openBackend(mixer);
  ASSERT_NE(backend, nullptr);
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 10;
  down.button.y = 30;
  SDL_PushEvent(&down);
  std::vector<PointerEvent> events;
  backend->pollPointerEvents(1, events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, PointerEvent::Kind::Down);
  EXPECT_FLOAT_EQ(events[0].x, 10.0f);
  EXPECT_FLOAT_EQ(events[0].y, 240.0f - 30.0f);
  EXPECT_FALSE(events[0].touch);
}

// Without a GPU the window draws with SDL's software renderer straight into its surface, not with
// OpenGL run on the processor (which alone would cost about 100 MB and most of a core in a deal).
TEST(SdlBackendTest, WithoutAGpuTheSoftwareRendererDrawsIntoTheWindow) {
  AudioMixer mixer;
  auto backend = openBackend(mixer);
  ASSERT_NE(backend, nullptr);
  ASSERT_NE(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), nullptr);
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
  std::error_code error;
  bool renderNode = false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    renderNode = renderNode || entry.path().filename().string().starts_with("renderD");
  }
  if (renderNode) {
    GTEST_SKIP() << "this machine has a GPU";
  }
  ASSERT_NE(SDL_GetHint(SDL_HINT_RENDER_DRIVER), nullptr);
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_RENDER_DRIVER), "software");
  EXPECT_TRUE(backend->drawsIntoSurface());
}

// Drawn into the window's surface, each frame shows exactly the software renderer's picture of its
// list, and a frame in which one card moved sends the window system only the tiles round it.
TEST(SdlBackendTest, TheWindowsSurfaceShowsTheSoftwareFrameAndPresentsOnlyWhatChanged) {
  AudioMixer mixer;
  auto backend = openBackend(mixer);
  ASSERT_NE(backend, nullptr);
  if (!backend->drawsIntoSurface()) {
    GTEST_SKIP() << "SDL draws with a GPU here";
  }
  const Picture picture = gradient();
  TextRenderer text;
  backend->buildFrame = [&](Engine& e, DrawList& list) { buildDrawList(e, text, list); };
  std::vector<std::uint8_t> shown;
  int width = 0;
  int height = 0;
  DrawList lastList;
  backend->afterDraw = [&](Engine&, const DrawList& list) {
    lastList = list;
    ASSERT_TRUE(backend->readFrame(shown, width, height));
  };
  Engine engine(*backend);
  engine.buildScene([&](Engine& e) { buildScene(e, picture); });
  SceneObject* card = engine.find("card");
  ASSERT_NE(card, nullptr);
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    card->position.x += 0.13f;
    engine.step();
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 240);
    SoftwareRenderer software;
    const Picture& expected = software.render(lastList);
    for (std::size_t i = 0; i < shown.size(); i += 4) {
      ASSERT_EQ(std::memcmp(&shown[i], &expected.rgba[i], 3), 0) << "pixel " << i / 4;
    }
    if (frame == 0) {
      EXPECT_EQ(backend->pixelsPresented(), 320 * 240);
    } else {
      EXPECT_GT(backend->pixelsPresented(), 0);
      EXPECT_LT(backend->pixelsPresented(), 320 * 240 / 2);
    }
  }
}

// SDL gives a finger's presses as the touch mouse; leaving the window ends the mouse's hover.
TEST(SdlBackendTest, FingersAreTouchesAndLeavingTheWindowIsSaid) {
  AudioMixer mixer;
  auto backend = openBackend(mixer);
  ASSERT_NE(backend, nullptr);
  SDL_Event finger{};
  finger.type = SDL_MOUSEBUTTONDOWN;
  finger.button.button = SDL_BUTTON_LEFT;
  finger.button.which = SDL_TOUCH_MOUSEID;
  SDL_PushEvent(&finger);
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  SDL_PushEvent(&leave);
  std::vector<PointerEvent> events;
  backend->pollPointerEvents(1, events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].touch);
  EXPECT_EQ(events[1].kind, PointerEvent::Kind::Leave);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The table is laid out once per scene, so a resized window keeps the scene's screen (letterboxed)
// until the next scene is built for the new shape.
TEST(SdlBackendTest, AResizedWindowTakesEffectWithTheNextScene) {
  AudioMixer mixer;
  auto backend = openBackend(mixer);
  ASSERT_NE(backend, nullptr);
  Engine engine(*backend);
  engine.buildScene([](Engine&) {});
  engine.step();
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 16 && window == nullptr; ++id) {
    window = SDL_GetWindowFromID(id);
  }
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 400, 600);
  for (int i = 0; i < 3; ++i) {
    engine.step();
  }
  EXPECT_EQ(engine.screenWidth(), 320);
  EXPECT_EQ(engine.screenHeight(), 240);
  engine.buildScene([](Engine&) {});
  EXPECT_EQ(engine.screenWidth(), 400);
  EXPECT_EQ(engine.screenHeight(), 600);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// In a window wider than the scene's screen the frame is centred between bars, and a click maps
// through the same transform onto the scene's screen.
TEST(SdlBackendTest, PointerMapsThroughTheLetterbox) {
  AudioMixer mixer;
  auto backend = openBackend(mixer);
  ASSERT_NE(backend, nullptr);
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 16 && window == nullptr; ++id) {
    window = SDL_GetWindowFromID(id);
  }
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 640, 240);  // bars of 160 px left and right
  std::vector<PointerEvent> events;
  backend->pollPointerEvents(1, events);
  events.clear();

  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.windowID = SDL_GetWindowID(window);
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 160 + 10;
  down.button.y = 30;
  SDL_PushEvent(&down);
  backend->pollPointerEvents(2, events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NEAR(events[0].x, 10.0f, 1.0f);
  EXPECT_NEAR(events[0].y, 240.0f - 30.0f, 1.0f);
  EXPECT_EQ(backend->screenSize().width, 320);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The bars round a frame letterboxed into a window of another shape take the camera's background
// colour, as the frame's own clear does.
TEST(SdlBackendTest, LetterboxBarsTakeTheCamerasBackgroundColour) {
  AudioMixer mixer;
  auto backend = openBackend(mixer);
  ASSERT_NE(backend, nullptr);
  const Picture picture = gradient();
  TextRenderer text;
  backend->buildFrame = [&](Engine& e, DrawList& list) { buildDrawList(e, text, list); };
  std::vector<std::uint8_t> pixels;
  int width = 0;
  int height = 0;
  backend->afterDraw = [&](Engine&, const DrawList&) {
    ASSERT_TRUE(backend->readFrame(pixels, width, height));
  };
  Engine engine(*backend);
  engine.buildScene([&](Engine& e) {
    buildScene(e, picture);
    e.find("camera")->getComponent<Camera>()->backgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
  });
  engine.step();
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 16 && window == nullptr; ++id) {
    window = SDL_GetWindowFromID(id);
  }
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 640, 240);  // bars of 160 px left and right
  for (int i = 0; i < 3; ++i) {
    engine.step();
  }
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 240);
  for (const int x : {0, 80, 159, 481, 639}) {
    SCOPED_TRACE(x);
    for (const int y : {0, 120, 239}) {
      const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * 640 + x) * 4];
      EXPECT_NEAR(p[0], 51, 1);
      EXPECT_NEAR(p[1], 102, 1);
      EXPECT_NEAR(p[2], 153, 1);
    }
  }
  // The frame itself is drawn between them: the gradient card in its middle.
  const std::uint8_t* middle = &pixels[(120 * 640 + 320) * 4];
  EXPECT_EQ(middle[2], 128);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A machine without a window system only offers SDL's invisible drivers: the program must say it
// has no display rather than play in a window nobody sees.
TEST(SdlBackendTest, AnInvisibleDriverThatWasNotAskedForIsNoDisplay) {
  const std::string asked =
      SDL_getenv("SDL_VIDEODRIVER") != nullptr ? SDL_getenv("SDL_VIDEODRIVER") : "";
  unsetenv("SDL_VIDEODRIVER");
  SDL_SetHint(SDL_HINT_VIDEODRIVER,
              "dummy");  // what SDL falls back to, chosen without the variable
  std::string error;
  auto backend = SdlBackend::open({}, nullptr, error);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  if (!asked.empty()) {
    setenv("SDL_VIDEODRIVER", asked.c_str(), 1);
  }
  EXPECT_EQ(backend, nullptr);
  EXPECT_NE(error.find("cannot open a display"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

SDL_Window* onlyWindow() {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 16 && window == nullptr; ++id) {
    window = SDL_GetWindowFromID(id);
  }
  return window;
}

// An idle table costs no drawing: a frame is presented when what it shows changed (a move, a
// tint, a picture's new pixels), when the window was exposed or resized, or when asked for; the
// frame clock and the sound keep going either way.
TEST(SdlBackendTest, PresentsAFrameOnlyWhenItShowsSomethingNew) {
  AudioMixer mixer;
  auto backend = openBackend(mixer);
  ASSERT_NE(backend, nullptr);
  Picture picture = gradient();
  TextRenderer text;
  backend->buildFrame = [&](Engine& e, DrawList& list) { buildDrawList(e, text, list); };
  int drawn = 0;
  backend->afterDraw = [&](Engine&, const DrawList&) { ++drawn; };
  Engine engine(*backend);
  engine.buildScene([&](Engine& e) { buildScene(e, picture); });
  SceneObject* card = engine.find("card");
  ASSERT_NE(card, nullptr);
  auto idle = [&] {
    const std::int64_t before = backend->framesPresented();
    for (int i = 0; i < 5; ++i) {
      engine.step();
    }
    return backend->framesPresented() - before;
  };
  EXPECT_EQ(idle(), 1);  // the first frame

  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"nothing", [] {}},
      {"move", [&] { card->position.x += 0.5f; }},
      {"tint", [&] { card->getComponent<PictureRenderer>()->color.g = 0.5f; }},
      {"new pixels", [&] { ++picture.version; }},
      {"exposed",
       [&] {
         SDL_Event exposed{};
         exposed.type = SDL_WINDOWEVENT;
         exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
         exposed.window.windowID = SDL_GetWindowID(onlyWindow());
         SDL_PushEvent(&exposed);
       }},
      {"resized", [&] { SDL_SetWindowSize(onlyWindow(), 400, 300); }},
      {"asked", [&] { backend->requestRedraw(); }},
  };
  for (const auto& c : changes) {
    c.apply();
    EXPECT_EQ(idle(), std::string(c.change) == "nothing" ? 0 : 1) << c.change;
  }
  EXPECT_EQ(drawn, backend->framesPresented());
  EXPECT_EQ(engine.frameCount(), 5 * 8);
}

// The first window fits the display (the dummy display is 1024x768) keeping its shape but for a
// side that would fall below the readable minimum, and cannot be made smaller than the table stays
// readable at, unless it was asked for smaller; it opens at the asked place when the whole window
// lands on a display.
TEST(SdlBackendTest, TheWindowFitsTheDisplayAndKeepsAReadableSize) {
  SDL_Rect usable;
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  SDL_Quit();
  const struct {
    int width, height;
    std::optional<int> x, y;
    int fitWidth, fitHeight, minWidth, minHeight, atX, atY;
  } cases[] = {
      {2 * usable.w, usable.h, {}, {}, usable.w, usable.h / 2, 480, 360, -1, -1},
      {usable.w, 2 * usable.h, {}, {}, usable.w / 2, usable.h, 360, 480, -1, -1},
      {4 * usable.w, 400, {}, {}, usable.w, 360, 480, 360, -1, -1},
      {320, 240, 10, 20, 320, 240, 320, 240, 10, 20},
      {640, 480, usable.w, 0, 640, 480, 480, 360, (usable.w - 640) / 2, (usable.h - 480) / 2},
  };
  for (const auto& c : cases) {
    AudioMixer mixer;
    SdlBackend::Options options;
    options.width = c.width;
    options.height = c.height;
    options.x = c.x;
    options.y = c.y;
    auto backend = openBackend(mixer, options);
    ASSERT_NE(backend, nullptr);
    const SdlBackend::Placement placement = backend->placement();
    EXPECT_EQ(placement.width, c.fitWidth) << c.width << "x" << c.height;
    EXPECT_EQ(placement.height, c.fitHeight) << c.width << "x" << c.height;
    int minWidth = 0;
    int minHeight = 0;
    SDL_GetWindowMinimumSize(onlyWindow(), &minWidth, &minHeight);
    EXPECT_EQ(minWidth, c.minWidth) << c.width << "x" << c.height;
    EXPECT_EQ(minHeight, c.minHeight) << c.width << "x" << c.height;
    if (c.atX >= 0) {
      EXPECT_EQ(placement.x, c.atX) << c.width << "x" << c.height;
      EXPECT_EQ(placement.y, c.atY) << c.width << "x" << c.height;
    }
  }
}

// The mixer is told that its mix is heard while the window's sound device is open.
TEST(SdlBackendTest, TheMixerKnowsWhileTheSoundDeviceIsOpen) {
  const std::string asked =
      SDL_getenv("SDL_AUDIODRIVER") != nullptr ? SDL_getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioMixer mixer;
  auto backend = openBackend(mixer);
  if (asked.empty()) {
    unsetenv("SDL_AUDIODRIVER");
  } else {
    setenv("SDL_AUDIODRIVER", asked.c_str(), 1);
  }
  ASSERT_NE(backend, nullptr);
  ASSERT_TRUE(backend->soundDevice()) << "the dummy audio driver opens a device";
  EXPECT_TRUE(mixer.deviceOpen());
  backend.reset();
  EXPECT_FALSE(mixer.deviceOpen());
}

// Without a sound device the game plays on silently: the backend says so, and playback still
// moves on with time so clips end as they would.
TEST(SdlBackendTest, WithoutASoundDeviceTheMixerStillMovesOn) {
  const std::string asked =
      SDL_getenv("SDL_AUDIODRIVER") != nullptr ? SDL_getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioMixer mixer;
  LogCapture log;
  log.quiet = true;
  auto backend = openBackend(mixer);
  if (!asked.empty()) {
    setenv("SDL_AUDIODRIVER", asked.c_str(), 1);
  }
  ASSERT_NE(backend, nullptr);
  EXPECT_FALSE(backend->soundDevice());
  EXPECT_FALSE(mixer.deviceOpen());
  EXPECT_TRUE(log.contains("SDL: no sound"));
  Engine engine(*backend);
  engine.buildScene([](Engine&) {});
  const double before = mixer.time();
  for (int i = 0; i < 10; ++i) {
    engine.step();
  }
  EXPECT_GT(mixer.time(), before);
}

}  // namespace
}  // namespace platform

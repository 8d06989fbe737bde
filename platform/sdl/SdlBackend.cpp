#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include <SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/WindowSize.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSurfaceRenderer.h"
#include "platform/sdl/WindowManager.h"
#include "platform/services/LinkCheck.h"
#include "platform/text/PrintableText.h"

namespace platform {

namespace {

constexpr double kMaxFrameStep = 0.1;  // a stalled frame must not make card flights jump
// Frames of sound the device asks for at a time: the lag between a sound's start in a frame and
// its being heard is at most this (23 ms), and the device's thread wakes 43 times a second.
constexpr Uint16 kAudioBufferFrames = 1024;
constexpr int kDefaultRefresh = 60;  // Hz, when the display does not say

#if defined(__linux__)
// ALSA writes its own lines to stderr when it finds no sound card; the one line the program
// prints says it better. SDL loads the same library later, so the handler stays in place.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
  const char* asked = SDL_getenv("SDL_AUDIODRIVER");
  if (asked != nullptr && *asked != '\0' && SDL_strcasecmp(asked, "alsa") != 0) {
    return;
  }
  void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) {
    return;
  }
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
    set(ignoreAlsaError);
  }
}
#else
void silenceAlsa() {}
#endif

// Runs on the device's thread: the mixer renders the next buffer there, so the sound needs
// nothing from the game's thread between frames.
void mixInto(void* mixer, Uint8* stream, int bytes) {
  static_cast<AudioMixer*>(mixer)->render(
      std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream),
                              static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

// The window at (x, y) lies wholly on one display's usable area: that display, else -1.
int displayHolding(int x, int y, int width, int height) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && x >= usable.x && y >= usable.y &&
        std::int64_t{x} + width <= std::int64_t{usable.x} + usable.w &&
        std::int64_t{y} + height <= std::int64_t{usable.y} + usable.h) {
      return i;
    }
  }
  return -1;
}

// A GPU shows itself as a render node; without one, OpenGL would run on the processor.
bool hasGpu() {
#ifdef __linux__
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) {
      return true;
    }
  }
  return false;
#else
  return true;
#endif
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(const Options& options, AudioMixer* mixer,
                                             std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a display (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Without a window system SDL falls back to its invisible drivers; a window nobody can see is
  // no window, unless those drivers were asked for by name (tests, CI).
  const std::string driver =
      SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") &&
      (requested == nullptr || driver != requested)) {
    SDL_Quit();
    error = "cannot open a display (no window system found)";
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // The software renderer draws straight into the window's surface; without this SDL would open a
  // hidden OpenGL renderer for that surface and load the whole GL stack anyway.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!hasGpu()) {
    // Software OpenGL costs about 100 MB for what SDL's own software renderer does in a few;
    // SDL_RENDER_DRIVER in the environment still wins.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->capFrameRate = options.capFrameRate;

  // The first window fits the display's usable area (keeping its shape, but for a side that would
  // fall below the readable minimum), at the asked place when the whole window lands on a display.
  int width = std::max(options.width, 1);
  int height = std::max(options.height, 1);
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  int display = 0;
  if (options.x && options.y) {
    if (const int holding = displayHolding(*options.x, *options.y, width, height); holding >= 0) {
      x = *options.x;
      y = *options.y;
      display = holding;
    }
  }
  SDL_Rect usable;
  if (!options.fullscreen && SDL_GetDisplayUsableBounds(display, &usable) == 0) {
    const WindowSize fitted = fitWithin({width, height}, {usable.w, usable.h});
    width = fitted.width;
    height = fitted.height;
  }
  // Hidden until it is full screen, if asked: how full screen is made depends on the window.
  backend->window =
      SDL_CreateWindow(options.title.c_str(), x, y, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (backend->window == nullptr) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  backend->fullScreenBy = options.fullScreenBy.value_or(lacksWindowManager(backend->window)
                                                            ? FullScreenBy::CoveringTheDisplay
                                                            : FullScreenBy::WindowSystem);
  if (options.fullscreen) {
    backend->setFullscreen(true);
  }
  SDL_ShowWindow(backend->window);
  // The minimum never exceeds the size asked for, so a small window on purpose stays possible.
  const WindowSize least = minimumSize({width, height});
  SDL_SetWindowMinimumSize(backend->window, least.width, least.height);

  // SDL's software renderer draws and presents the whole window every frame; the game's own draws
  // and presents only what changed. It takes the place of SDL's wherever SDL would use that one.
  const char* renderDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool ownSoftware = renderDriver != nullptr && SDL_strcasecmp(renderDriver, "software") == 0;
  if (!ownSoftware) {
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) {
      rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    }
    backend->sdlRenderer = SDL_CreateRenderer(backend->window, -1, rendererFlags);
    SDL_RendererInfo chosen{};
    if (backend->sdlRenderer != nullptr &&
        (SDL_GetRendererInfo(backend->sdlRenderer, &chosen) != 0 ||
         (chosen.flags & SDL_RENDERER_SOFTWARE) != 0)) {
      SDL_DestroyRenderer(backend->sdlRenderer);
      backend->sdlRenderer = nullptr;
    }
    ownSoftware = backend->sdlRenderer == nullptr;
  }
  if (ownSoftware) {
    if (SDL_GetWindowSurface(backend->window) == nullptr) {
      error = std::string("cannot draw into the window (") + SDL_GetError() + ")";
      return nullptr;
    }
    backend->surfaceRenderer = std::make_unique<SdlSurfaceRenderer>(backend->window);
  } else {
    backend->renderer = std::make_unique<SdlRenderer>(backend->sdlRenderer);
  }
  backend->adoptWindowSize();
  backend->readRefreshRate();

  backend->mixer = mixer;
  if (mixer != nullptr) {
    backend->openAudio();
  }

  SDL_RendererInfo info{};
  if (backend->sdlRenderer != nullptr) {
    SDL_GetRendererInfo(backend->sdlRenderer, &info);
  }
  const char* audioDriver = SDL_GetCurrentAudioDriver();
  debugLog("SDL video driver " + driver + ", SDL render driver " +
           (backend->surfaceRenderer != nullptr
                ? std::string("none (the game's software renderer into the window surface, "
                              "changed rectangles only)")
                : std::string(info.name != nullptr ? info.name : "?") +
                      ((info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? " with vsync"
                                                                     : " without vsync")) +
           ", SDL audio driver " + (audioDriver != nullptr ? audioDriver : "none") +
           (backend->audioDevice == 0
                ? std::string(" (no device)")
                : " (mixed on its thread in " + std::to_string(kAudioBufferFrames) +
                      "-frame buffers: " +
                      std::to_string(
                          std::lround(kAudioBufferFrames * 1000.0 / AudioMixer::kSampleRate)) +
                      " ms lag)") +
           (backend->fullScreenBy == FullScreenBy::CoveringTheDisplay
                ? ", no window manager (full screen covers the display)"
                : "") +
           ", at most " +
           std::to_string(std::lround(static_cast<double>(SDL_GetPerformanceFrequency()) /
                                      static_cast<double>(backend->framePeriod))) +
           " frames a second");
  return backend;
}

void SdlBackend::openAudio() {
  if (!verboseLog()) {
    silenceAlsa();
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    debugLog(std::string("SDL: no sound (") + SDL_GetError() + ")");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = AudioMixer::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = AudioMixer::kChannels;
  want.samples = kAudioBufferFrames;
  want.callback = mixInto;
  want.userdata = mixer;
  // SDL converts to what the device takes, so the buffer keeps its size and format.
  audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (audioDevice == 0) {
    debugLog(std::string("SDL: no sound (") + SDL_GetError() + ")");
    return;
  }
  SDL_PauseAudioDevice(audioDevice, 0);
  mixer->setDeviceOpen(true);
}

SdlBackend::~SdlBackend() {
  if (audioDevice != 0) {
    SDL_CloseAudioDevice(audioDevice);
    mixer->setDeviceOpen(false);
  }
  renderer.reset();
  surfaceRenderer.reset();
  if (sdlRenderer != nullptr) {
    SDL_DestroyRenderer(sdlRenderer);
  }
  if (window != nullptr) {
    SDL_DestroyWindow(window);
  }
  SDL_Quit();
}

void SdlBackend::adoptWindowSize() {
  int w = 0;
  int h = 0;
  if (sdlRenderer == nullptr) {
    SDL_GetWindowSizeInPixels(window, &w, &h);
  } else if (SDL_GetRendererOutputSize(sdlRenderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    SDL_GetWindowSize(window, &w, &h);
  }
  logical = {std::max(w, 1), std::max(h, 1)};
  if (sdlRenderer != nullptr) {
    SDL_RenderSetLogicalSize(sdlRenderer, logical.width, logical.height);
  }
  redrawNeeded = true;
}

void SdlBackend::readRefreshRate() {
  SDL_DisplayMode mode{};
  int hz = kDefaultRefresh;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    hz = mode.refresh_rate;
  }
  // One frame a second above the display's whole-number rate: where vsync works the presents set
  // the pace and the wait never delays one past its vblank (59.94 Hz may be reported as 59).
  framePeriod = SDL_GetPerformanceFrequency() / static_cast<Uint64>(hz + 1);
}

SdlBackend::Placement SdlBackend::placement() const {
  Placement result;
  SDL_GetWindowSize(window, &result.width, &result.height);
  result.fullscreen = fullscreen;
  // Wayland keeps a window's place from the program (SDL reports 0, 0).
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string_view(driver) != "wayland") {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    result.x = x;
    result.y = y;
  }
  return result;
}

std::optional<double> SdlBackend::idleWait() const {
  if (showedNew || redrawNeeded || !(dueIn > 0.0)) {
    return std::nullopt;
  }
  return std::min(dueIn, kMaxIdleWait);
}

void SdlBackend::waitForFrameStart(std::optional<double> idle) {
  if (!capFrameRate) {
    return;
  }
  // Frames keep a schedule of the display's period, so waking a little late (the wait counts
  // whole milliseconds) does not slow the rate; a frame that ran long starts the schedule afresh.
  Uint64 now = SDL_GetPerformanceCounter();
  if (frameDue == 0 || now > frameDue + framePeriod) {
    frameDue = now;
  }
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  // A still window sleeps until its next due time, counted from the last frame's start.
  Uint64 wake = frameDue;
  if (idle) {
    wake = std::max(wake, lastCounter + static_cast<Uint64>(*idle * frequency));
  }
  // Sleeps in the event wait, so input that arrives meanwhile is taken in (and kept for the
  // frame); it ends a still window's sleep, and the frame then comes at the display's pace.
  for (; now < wake; now = SDL_GetPerformanceCounter()) {
    const int ms =
        static_cast<int>(std::ceil(static_cast<double>(wake - now) * 1000.0 / frequency));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, std::max(ms, 1)) == 1) {
      handleEvent(event, waited);
      wake = frameDue;
    }
  }
  frameDue += framePeriod;
}

double SdlBackend::nextFrameStep() {
  const std::optional<double> idle = idleWait();
  waitForFrameStart(idle);
  const Uint64 now = SDL_GetPerformanceCounter();
  double step = 1.0 / 60.0;
  if (lastCounter != 0) {
    step =
        static_cast<double>(now - lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
  }
  lastCounter = now;
  // A still window's sleep is no stall: nothing moved meanwhile, so the step spans it and only a
  // delay beyond it is clamped.
  lastStep = std::clamp(step, 0.0, idle.value_or(0.0) + kMaxFrameStep);
  return lastStep;
}

PointerEvent SdlBackend::toScreenEvent(PointerEvent::Kind kind, int logicalX, int logicalY,
                                       std::uint32_t mouse) const {
  // SDL's renderers have already mapped mouse coordinates onto the logical screen (letterbox
  // included); the window's surface maps them here. The game's screen points have their origin at
  // the bottom-left. A finger's events come as a mouse of their own, which hovers nothing.
  if (surfaceRenderer != nullptr) {
    surfaceRenderer->toFrame(logical.width, logical.height, logicalX, logicalY, logicalX, logicalY);
  }
  return {kind, static_cast<float>(logicalX), static_cast<float>(logical.height - logicalY),
          mouse == SDL_TOUCH_MOUSEID};
}

void SdlBackend::handleEvent(const SDL_Event& event, std::vector<PointerEvent>& out) {
  switch (event.type) {
    case SDL_QUIT:
      quit = true;
      break;
    // Touches arrive as mouse events too (SDL synthesises them), already in logical pixels.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        out.push_back(toScreenEvent(PointerEvent::Kind::Down, event.button.x, event.button.y,
                                    event.button.which));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        out.push_back(toScreenEvent(PointerEvent::Kind::Up, event.button.x, event.button.y,
                                    event.button.which));
      }
      break;
    case SDL_KEYDOWN:
      handleKey(event);
      break;
    case SDL_MOUSEMOTION:
      out.push_back(toScreenEvent(PointerEvent::Kind::Move, event.motion.x, event.motion.y,
                                  event.motion.which));
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          readRefreshRate();
          redrawNeeded = true;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          out.push_back({PointerEvent::Kind::Leave, 0.0f, 0.0f, false});
          break;
        // A minimised window goes quiet; the game and its sounds go on unheard.
        case SDL_WINDOWEVENT_MINIMIZED:
          if (mixer != nullptr) {
            mixer->setMuted(true);
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (mixer != nullptr) {
            mixer->setMuted(false);
          }
          redrawNeeded = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redrawNeeded = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      redrawNeeded = true;
      break;
    default:
      break;
  }
}

void SdlBackend::handleKey(const SDL_Event& event) {
  const SDL_Keycode code = event.key.keysym.sym;
  const bool repeat = event.key.repeat != 0;
  if (code == SDLK_F11) {
    if (!repeat) {
      setFullscreen(!fullscreen);
    }
    return;
  }
  std::optional<Key> key;
  switch (code) {
    case SDLK_LEFT:
      key = Key::Left;
      break;
    case SDLK_RIGHT:
      key = Key::Right;
      break;
    case SDLK_UP:
      key = Key::Up;
      break;
    case SDLK_DOWN:
      key = Key::Down;
      break;
    case SDLK_TAB:
      key = Key::Tab;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = Key::Enter;
      break;
    case SDLK_SPACE:
      key = Key::Space;
      break;
    case SDLK_s:
      key = Key::S;
      break;
    case SDLK_h:
      key = Key::H;
      break;
    case SDLK_ESCAPE:
      key = Key::Escape;
      break;
    default:
      break;
  }
  // A held key repeats only where it moves the focus; a press acts once.
  const bool moves = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down ||
                     key == Key::Tab;
  if (key && (!repeat || moves)) {
    keys.push_back({*key, (event.key.keysym.mod & KMOD_SHIFT) != 0});
  }
}

void SdlBackend::setFullscreen(bool on) {
  if (on == fullscreen) {
    return;
  }
  const bool covering = fullScreenBy == FullScreenBy::CoveringTheDisplay;
  if (on) {
    windowed = placement();
    windowedMaximised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
    if (covering) {
      SDL_Rect display;
      if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0) {
        return;
      }
      SDL_SetWindowPosition(window, display.x, display.y);
      SDL_SetWindowSize(window, display.w, display.h);
    } else if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      return;
    }
  } else {
    if (!covering) {
      SDL_SetWindowFullscreen(window, 0);
    }
    // SDL keeps the display's size until the window system reports another, which a window that
    // never changed size does not.
    if (!windowedMaximised) {
      SDL_SetWindowSize(window, windowed.width, windowed.height);
    }
    if (covering && windowed.x && windowed.y) {
      SDL_SetWindowPosition(window, *windowed.x, *windowed.y);
    }
  }
  fullscreen = on;
  redrawNeeded = true;
}

void SdlBackend::pollKeyEvents(std::int64_t /*frame*/, std::vector<KeyEvent>& out) {
  out.insert(out.end(), keys.begin(), keys.end());
  keys.clear();
}

void SdlBackend::pollPointerEvents(std::int64_t /*frame*/, std::vector<PointerEvent>& out) {
  out.insert(out.end(), waited.begin(), waited.end());
  waited.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    handleEvent(event, out);
  }
}

void SdlBackend::render(Engine& engine) {
  // The list is kept from frame to frame: the builder leaves it as it is while the scene stands
  // still.
  frameList.width = logical.width;
  frameList.height = logical.height;
  if (buildFrame) {
    buildFrame(engine, frameList);
  }
  if (surfaceRenderer != nullptr) {
    // The window shows the frame opaque, over the clear colour, as SDL's renderers do.
    frameList.clear.a = 1.0f;
  }
  pumpAudio();
  // Asked here, before the frame's end: waits that begin after it (a routine resumed at the
  // frame's end, a scene load) make the engine due at once, which it is already while they wait.
  // The due time is on the game clock; the window sleeps on the real one.
  dueIn = (engine.nextDueTime() - engine.time()) / engine.timeScale();
  showedNew = redrawNeeded || !lastPresented.matches(frameList);
  if (!showedNew) {
    return;
  }
  if (surfaceRenderer != nullptr) {
    if (!surfaceRenderer->draw(frameList, lastPresented, redrawNeeded)) {
      return;
    }
  } else {
    renderer->draw(frameList);
  }
  if (afterDraw) {
    afterDraw(engine, frameList);
  }
  if (surfaceRenderer != nullptr) {
    surfaceRenderer->present();
  } else {
    SDL_RenderPresent(sdlRenderer);
  }
  ++presented;
  redrawNeeded = false;
  lastPresented.remember(frameList);
}

std::int64_t SdlBackend::pixelsPresented() const {
  if (surfaceRenderer != nullptr) {
    return surfaceRenderer->pixelsPresented();
  }
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
  return static_cast<std::int64_t>(w) * h;
}

bool SdlBackend::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  if (surfaceRenderer != nullptr) {
    return surfaceRenderer->readFrame(rgba, width, height);
  }
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(sdlRenderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    return false;
  }
  rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
  // Read the whole output, not the logical viewport, so the size is exact.
  SDL_RenderSetLogicalSize(sdlRenderer, 0, 0);
  SDL_RenderSetViewport(sdlRenderer, nullptr);
  const bool ok =
      SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) == 0;
  SDL_RenderSetLogicalSize(sdlRenderer, logical.width, logical.height);
  if (!ok) {
    debugLog(std::string("SDL: cannot read the frame back (") + SDL_GetError() + ")");
    return false;
  }
  width = w;
  height = h;
  return true;
}

void SdlBackend::pumpAudio() {
  // With a device its thread renders the mix; without one playback still moves on with time, so
  // clips end as they would.
  if (mixer != nullptr && audioDevice == 0) {
    mixer->advance(lastStep);
  }
}

std::string SdlBackend::dataFolder() {
  char* path = SDL_GetPrefPath("GinRummy", "gin-rummy");
  if (path == nullptr) {
    return {};
  }
  std::string folder(path);
  SDL_free(path);
  return folder;
}

void SdlUrlOpener::open(std::string_view url) {
  // Only web links: the address comes from a settings file, and anything else (a local file, a
  // custom scheme, a host that hides a character) is not what a store link is.
  if (!isWebLink(url)) {
    debugLog("Not opening " + quoted(url, 80) +
             ": only http and https links with a valid host and port are opened.");
    return;
  }
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    debugLog("Cannot open " + quoted(url, 80) + ": " + SDL_GetError());
  }
}

}  // namespace platform

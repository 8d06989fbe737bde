#include "platform/sdl/SdlBackend.h"

#include <algorithm>

#include <SDL.h>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {

namespace {

constexpr double kMaxFrameStep = 0.1;  // a stalled frame must not make card flights jump
constexpr double kAudioLead = 0.08;    // seconds of sound kept queued ahead of the device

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
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  backend->window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       std::max(options.width, 1), std::max(options.height, 1), flags);
  if (backend->window == nullptr) {
    error = std::string("cannot open a window (") + SDL_GetError() + ")";
    return nullptr;
  }
  Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
  if (options.vsync) {
    rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  }
  backend->sdlRenderer = SDL_CreateRenderer(backend->window, -1, rendererFlags);
  if (backend->sdlRenderer == nullptr) {
    backend->sdlRenderer = SDL_CreateRenderer(backend->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (backend->sdlRenderer == nullptr) {
    error = std::string("cannot create a renderer (") + SDL_GetError() + ")";
    return nullptr;
  }
  backend->renderer = std::make_unique<SdlRenderer>(backend->sdlRenderer);
  backend->adoptWindowSize();

  backend->mixer = mixer;
  if (mixer != nullptr) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      debugLog(std::string("SDL: no sound (") + SDL_GetError() + ")");
    } else {
      SDL_AudioSpec want{};
      want.freq = AudioMixer::sampleRate;
      want.format = AUDIO_S16SYS;
      want.channels = AudioMixer::channels;
      want.samples = 1024;
      backend->audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
      if (backend->audioDevice == 0) {
        debugLog(std::string("SDL: no sound (") + SDL_GetError() + ")");
      } else {
        SDL_PauseAudioDevice(backend->audioDevice, 0);
      }
    }
  }
  return backend;
}

SdlBackend::~SdlBackend() {
  if (audioDevice != 0) {
    SDL_CloseAudioDevice(audioDevice);
  }
  renderer.reset();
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
  if (SDL_GetRendererOutputSize(sdlRenderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    SDL_GetWindowSize(window, &w, &h);
  }
  logical = {std::max(w, 1), std::max(h, 1)};
  SDL_RenderSetLogicalSize(sdlRenderer, logical.width, logical.height);
}

double SdlBackend::nextFrameStep() {
  const Uint64 now = SDL_GetPerformanceCounter();
  double step = 1.0 / 60.0;
  if (lastCounter != 0) {
    step =
        static_cast<double>(now - lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
  }
  lastCounter = now;
  lastStep = std::clamp(step, 0.0, kMaxFrameStep);
  return lastStep;
}

PointerEvent SdlBackend::toScreenEvent(PointerEvent::Kind kind, int logicalX, int logicalY) const {
  // SDL has already mapped mouse coordinates onto the logical screen (letterbox included);
  // the game's screen points have their origin at the bottom-left.
  return {kind, static_cast<float>(logicalX), static_cast<float>(logical.height - logicalY)};
}

void SdlBackend::pollPointerEvents(std::int64_t /*frame*/, std::vector<PointerEvent>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        quit = true;
        break;
      // Touches arrive as mouse events too (SDL synthesises them), already in logical pixels.
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          out.push_back(toScreenEvent(PointerEvent::Kind::Down, event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          out.push_back(toScreenEvent(PointerEvent::Kind::Up, event.button.x, event.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        out.push_back(toScreenEvent(PointerEvent::Kind::Move, event.motion.x, event.motion.y));
        break;
      default:
        break;
    }
  }
}

void SdlBackend::render(Engine& engine) {
  frameList.width = logical.width;
  frameList.height = logical.height;
  frameList.quads.clear();
  if (buildFrame) {
    buildFrame(engine, frameList);
  }
  renderer->draw(frameList);
  if (afterDraw) {
    afterDraw(engine, frameList);
  }
  SDL_RenderPresent(sdlRenderer);
  ++presented;
  pumpAudio();
}

bool SdlBackend::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) {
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
  if (mixer == nullptr) {
    return;
  }
  if (audioDevice == 0) {
    // No device: playback still moves on with time, so clips end as they would.
    mixer->advance(lastStep);
    return;
  }
  const Uint32 bytesPerFrame = sizeof(std::int16_t) * AudioMixer::channels;
  const Uint32 queued = SDL_GetQueuedAudioSize(audioDevice) / bytesPerFrame;
  const auto wanted = static_cast<Uint32>(kAudioLead * AudioMixer::sampleRate);
  if (queued >= wanted) {
    return;
  }
  const Uint32 frames = wanted - queued;
  audioScratch.resize(static_cast<std::size_t>(frames) * AudioMixer::channels);
  mixer->render(std::span<std::int16_t>(audioScratch));
  SDL_QueueAudio(audioDevice, audioScratch.data(), frames * bytesPerFrame);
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
  // Only web addresses: the address comes from a settings file, and anything else (a local file,
  // a custom scheme) is not what a store link is.
  const std::string address(url);
  if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) {
    debugLog("Not opening \"" + address + "\": only http and https addresses are opened.");
    return;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    debugLog("Cannot open \"" + address + "\": " + SDL_GetError());
  }
}

}  // namespace platform

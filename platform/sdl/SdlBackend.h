#pragma once
// SDL2 backend: a resizable, HiDPI-aware window with vsync; mouse and touch fed to
// the engine's pointer; real-time frame steps (clamped); mixed audio queued to
// the device from the main thread, so no game code ever runs on SDL's audio
// thread; the system browser for addresses; the per-user data folder.
//
// The screen the game sees is the window's pixel size when the current scene
// was built: the layout is made once per hand, so a resize during a hand
// scales the frame into the window with letterbox bars, and the pointer maps
// through the same transform. The next scene takes the new shape.
//
// Depends on SDL2 (Debian's libsdl2-dev). Runs under SDL's offscreen or dummy
// video driver too (CI).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/scene/Backend.h"
#include "platform/services/UrlOpener.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class AudioMixer;
class SdlRenderer;

class SdlBackend : public Backend {
 public:
  struct Options {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Gin Rummy";
  };

  // Opens the window (and the audio device when a mixer is given; a missing audio device only
  // costs the sound). Returns nullptr and sets `error` when no display can be opened.
  static std::unique_ptr<SdlBackend> open(const Options& options, AudioMixer* mixer,
                                          std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Builds the frame's draw list for the current logical screen size.
  std::function<void(Engine&, DrawList&)> buildFrame;
  // Called after the frame is drawn, before it is presented (screenshots).
  std::function<void(Engine&, const DrawList&)> afterDraw;

  // The window was closed (or the program asked to quit).
  bool quitRequested() const { return quit; }
  // Takes the window's current pixel size as the game's screen size (called when a scene loads).
  void adoptWindowSize();
  // Reads back the last drawn frame at the logical size, RGBA top row first.
  bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
  std::int64_t framesPresented() const { return presented; }

  // Backend
  double nextFrameStep() override;
  void pollPointerEvents(std::int64_t frame, std::vector<PointerEvent>& out) override;
  ScreenSize screenSize() const override { return logical; }
  void render(Engine& engine) override;
  void sceneLoading() override { adoptWindowSize(); }

  // The per-user folder for the preference file ("" when SDL cannot tell).
  static std::string dataFolder();

 private:
  SdlBackend() = default;
  void pumpAudio();
  PointerEvent toScreenEvent(PointerEvent::Kind kind, int logicalX, int logicalY) const;

  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  AudioMixer* mixer = nullptr;
  std::uint32_t audioDevice = 0;
  std::vector<std::int16_t> audioScratch;
  ScreenSize logical{1280, 720};
  std::uint64_t lastCounter = 0;
  double lastStep = 1.0 / 60.0;
  bool quit = false;
  std::int64_t presented = 0;
  DrawList frameList;
};

// Opens addresses in the system browser (SDL_OpenURL).
class SdlUrlOpener : public UrlOpener {
 public:
  void open(std::string_view url) override;
};

}  // namespace platform

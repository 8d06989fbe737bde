#pragma once
// SDL2 backend: a resizable, HiDPI-aware window with vsync; mouse and touch fed to
// the engine's pointer; real-time frame steps (clamped); the sound device's thread
// asks the mixer for each buffer (the mixer's lock keeps it apart from the game's
// play and stop calls; no game code runs there); the system browser for addresses;
// the per-user data folder.
//
// Frames run at the display's rate whether or not vsync works: between frames the
// backend sleeps in SDL's event wait. A frame is drawn and presented only when its
// draw list differs from the last one presented (or the window was exposed or
// resized). After a frame that showed nothing new the window sleeps until the
// engine's next due time (a routine's wait, a frame asked for) or new input, at
// most kMaxIdleWait, and the next frame's step spans the sleep: a still table
// costs a few frames a second.
//
// The screen the game sees is the window's pixel size when the current scene
// was built: the layout is made once per hand, so a resize during a hand
// scales the frame into the window with letterbox bars, and the pointer maps
// through the same transform. The next scene takes the new shape. Going full
// screen or back (F11) is such a resize.
//
// With a GPU the frame is drawn by SDL's accelerated renderer (SdlRenderer). Without one (SDL
// offers no accelerated renderer, or picks its software one) the game's software renderer draws
// only what changed into the window's surface, and only those rectangles are presented
// (SdlSurfaceRenderer).
//
// Depends on SDL2 (Debian's libsdl2-dev). Runs under SDL's offscreen or dummy
// video driver too (CI).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/ShownFrame.h"
#include "platform/scene/Backend.h"
#include "platform/services/UrlOpener.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

class AudioMixer;
class SdlRenderer;
class SdlSurfaceRenderer;

class SdlBackend : public Backend {
 public:
  // How full screen is made. WindowSystem: SDL's desktop full screen, which the window manager
  // carries out. CoveringTheDisplay: the window itself moves over the whole display, where no
  // window manager runs to carry out the other (see WindowManager.h).
  enum class FullScreenBy { WindowSystem, CoveringTheDisplay };

  struct Options {
    // The window's size; shrunk (keeping its shape) to fit the display's usable area.
    int width = 1280;
    int height = 720;
    // Where to put the window; used when the whole window lands on a display, else centred.
    std::optional<int> x;
    std::optional<int> y;
    bool fullscreen = false;
    // Chosen for the window at open when not given.
    std::optional<FullScreenBy> fullScreenBy;
    bool vsync = true;
    // Wait out each frame's share of the display's refresh (tests step frames without waiting).
    bool capFrameRate = true;
    std::string title = "Gin Rummy";
  };

  struct Placement {
    int width = 0;
    int height = 0;
    std::optional<int> x;  // none where the window system does not say
    std::optional<int> y;
    bool fullscreen = false;
  };

  // Opens the window (and the audio device when a mixer is given; a missing audio device only
  // costs the sound: see soundDevice()). The mixer is told whether the device is open, and must
  // outlive the backend. Returns nullptr and sets `error` when no display can be opened.
  static std::unique_ptr<SdlBackend> open(const Options& options, AudioMixer* mixer,
                                          std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Builds the frame's draw list for the current logical screen size (every frame), into the list
  // it built last frame (buildDrawList leaves it as it is while the scene stands still).
  std::function<void(Engine&, DrawList&)> buildFrame;
  // Called after a frame is drawn, before it is presented; not for a frame that showed nothing
  // new and so was not drawn.
  std::function<void(Engine&, const DrawList&)> afterDraw;

  // The window was closed (or the program asked to quit).
  bool quitRequested() const { return quit; }
  // Takes the window's current pixel size as the game's screen size (called when a scene loads).
  void adoptWindowSize();
  // Reads back the last drawn frame at the logical size, RGBA top row first.
  bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height);
  std::int64_t framesPresented() const { return presented; }
  // The frames are drawn by the game's software renderer into the window's surface (no GPU).
  bool drawsIntoSurface() const { return surfaceRenderer != nullptr; }
  // Pixels the last frame presented sent to the window system (the whole window with SDL's
  // renderers).
  std::int64_t pixelsPresented() const;
  // Draw and present the next frame even if it shows what the last one did.
  void requestRedraw() { redrawNeeded = true; }
  // An audio device was opened (false: the game plays silently).
  bool soundDevice() const { return audioDevice != 0; }
  // The window's size and position now, for remembering them.
  Placement placement() const;

  // The longest a still window sleeps without input: the program's own checks (the end of
  // --seconds) run at least this often.
  static constexpr double kMaxIdleWait = 1.0;
  // How long after the last frame's start the window sleeps before the next one when no input
  // comes: the engine's next due time (at most kMaxIdleWait), after a frame that showed nothing
  // new; nothing while frames follow at the display's rate.
  std::optional<double> idleWait() const;

  // Backend
  double nextFrameStep() override;
  void pollPointerEvents(std::int64_t frame, std::vector<PointerEvent>& out) override;
  void pollKeyEvents(std::int64_t frame, std::vector<KeyEvent>& out) override;
  ScreenSize screenSize() const override { return logical; }
  void render(Engine& engine) override;
  void sceneLoading() override { adoptWindowSize(); }

  // The per-user folder for the preference file ("" when SDL cannot tell).
  static std::string dataFolder();

 private:
  SdlBackend() = default;
  void pumpAudio();
  void openAudio();
  void handleEvent(const SDL_Event& event, std::vector<PointerEvent>& out);
  void handleKey(const SDL_Event& event);
  // Fills the display or gives the window back the size (and, covering, the place) it had.
  void setFullscreen(bool on);
  void waitForFrameStart(std::optional<double> idle);
  void readRefreshRate();
  PointerEvent toScreenEvent(PointerEvent::Kind kind, int logicalX, int logicalY,
                             std::uint32_t mouse) const;

  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SdlSurfaceRenderer> surfaceRenderer;
  AudioMixer* mixer = nullptr;
  std::uint32_t audioDevice = 0;
  FullScreenBy fullScreenBy = FullScreenBy::WindowSystem;
  // Full screen as this backend made it (SDL's flag does not say whether the window fills the
  // display, nor does SDL's size after leaving say the size before), and the window before it.
  bool fullscreen = false;
  Placement windowed;
  bool windowedMaximised = false;
  ScreenSize logical{1280, 720};
  std::uint64_t lastCounter = 0;
  double lastStep = 1.0 / 60.0;
  bool quit = false;
  std::int64_t presented = 0;
  bool capFrameRate = true;
  std::uint64_t framePeriod = 0;  // performance-counter ticks
  std::uint64_t frameDue = 0;     // when the next frame starts
  // Pointer events that arrived while waiting for a frame, handed over with the next poll.
  std::vector<PointerEvent> waited;
  // Key presses since the last poll.
  std::vector<KeyEvent> keys;
  DrawList frameList;
  // The last frame showed something new (or had to be drawn), and its engine's next due time.
  bool showedNew = true;
  double dueIn = 0.0;  // seconds after the frame's time
  // What the window shows: the last list presented, with its pictures' versions then.
  ShownFrame lastPresented;
  bool redrawNeeded = true;
};

// Opens addresses in the system browser (SDL_OpenURL).
class SdlUrlOpener : public UrlOpener {
 public:
  void open(std::string_view url) override;
};

}  // namespace platform

#pragma once
// The browser backend (WebAssembly): a canvas that fills the page, frames on the browser's
// animation frame, mouse and touch fed to the engine's pointer, Web Audio, the draw list drawn with
// WebGL 2 (or by the software renderer into a 2D canvas where WebGL 2 is missing or not wanted).
//
// The program drives the frames: the page's animation-frame callback calls beginFrame() with the
// browser's timestamp and then steps the engine once. A frame whose draw list shows what the canvas
// already shows is not drawn again. After such a frame the program may let the page sleep, asking
// for no animation frame until the engine's next due time (dueIn()) or new input (onWake); the
// next frame's step then spans the sleep. While it sleeps with the sound on, keepSoundQueued()
// keeps the sound queued.
//
// The screen the game sees is the canvas's pixel size (its page size times the device's pixel
// ratio) when the current scene was built: a resize or a rotation during a hand scales the frame
// into the canvas with letterbox bars, the pointer mapped through the same transform; the next
// scene takes the new shape.
//
// The first touch is the pointer; the others are ignored. Touches never scroll or zoom the page.
// The game's keys reach the keyboard (F11 and shortcuts with Ctrl, Alt or Meta stay the browser's).
// Sound starts at the first press (browsers start audio only after a user gesture); until then
// playback moves on with time, unheard.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/ShownFrame.h"
#include "platform/scene/Backend.h"
#include "platform/scene/Math.h"
#include "platform/services/UrlOpener.h"

namespace platform {

class AudioMixer;
class SoftwareRenderer;
class WebGlRenderer;
struct Picture;

class WebBackend : public Backend {
 public:
  enum class Drawing { WebGl, Software };

  // Takes the canvas `#canvas` of the page. `wanted` is how to draw; without WebGL 2 the software
  // renderer draws. The mixer may be null (no sound); a mixer given is told whether the browser
  // has Web Audio, and must outlive the backend.
  WebBackend(Drawing wanted, AudioMixer* mixer);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // Builds the frame's draw list for the current screen size (every frame), into the list it built
  // last frame (buildDrawList leaves it as it is while the scene stands still).
  std::function<void(Engine&, DrawList&)> buildFrame;
  // Called after a frame was drawn (not for a frame that showed nothing new).
  std::function<void(Engine&, const DrawList&)> afterDraw;
  // Called when a scene is about to be built.
  std::function<void()> onSceneLoading;
  // Called on input and on a change of the page's size: whatever the page does, it wants a frame.
  std::function<void()> onWake;

  // The last frame drew something new, or the next one must draw.
  bool wantsNextFrame() const { return showedNew || redrawNeeded; }
  // Seconds of real time from the last frame to the engine's next due time (0: due at once,
  // infinity: nothing due), as the last frame left it.
  double dueIn() const { return dueSeconds; }
  // The page sleeps after this frame, for at most `seconds` (infinity: until input): the next
  // frame's step may span that long.
  void sleepAfterFrame(double seconds) { sleepSeconds = seconds; }
  // The sound's output runs: something must keep it queued while no frame runs.
  bool soundRuns() const;
  // Queues the sound ahead of the output, as every frame does (nothing while it does not run).
  void keepSoundQueued();

  // The animation frame now starting, at the browser's timestamp (milliseconds).
  void beginFrame(double timestampMs);
  Drawing drawing() const { return software ? Drawing::Software : Drawing::WebGl; }
  // Milliseconds the renderer took for the last frame drawn.
  double lastDrawMs() const { return drawMs; }
  std::int64_t framesDrawn() const { return drawn; }
  // How the WebGL drawing of one frame differs from the software renderer's drawing of the same
  // draw list (channel values 0..255 over every pixel).
  struct DrawingDifference {
    double meanDifference = 0.0;
    int largestDifference = 0;
    double pixelsOff = 0.0;  // share of pixels with a channel more than 8 apart
  };
  // Compares the next frame drawn with WebGL at the screen's own size (none otherwise).
  void compareNextFrame() { compareRequested = redrawNeeded = true; }
  const std::optional<DrawingDifference>& difference() const { return lastDifference; }

  // A screen point of the game (pixels, bottom-left origin) as a point of the page (CSS pixels
  // from the top-left corner of the canvas).
  Vec2 toPage(Vec2 screen) const;

  // Backend
  double nextFrameStep() override { return step; }
  void pollPointerEvents(std::int64_t frame, std::vector<PointerEvent>& out) override;
  void pollKeyEvents(std::int64_t frame, std::vector<KeyEvent>& out) override;
  ScreenSize screenSize() const override { return logical; }
  void render(Engine& engine) override;
  void sceneLoading() override;
  bool showsAWebPage() const override { return true; }

  // Event entry points (called from the browser's event callbacks).
  void pointerAt(PointerEvent::Kind kind, double pageX, double pageY, bool touch);
  void pointerLeft();
  void keyPressed(const KeyEvent& key) {
    keys.push_back(key);
    wake();
  }
  void wake() {
    if (onWake) {
      onWake();
    }
  }
  void userGesture();
  void touchStarted(long id, double pageX, double pageY);
  void touchMoved(long id, double pageX, double pageY);
  void touchEnded(long id, double pageX, double pageY);

 private:
  struct Letterbox {
    double scale = 1.0;
    double x = 0.0;  // canvas pixels
    double y = 0.0;
  };
  void followCanvasSize();
  Letterbox letterbox() const;
  void pumpAudio();
  void queueAhead(double queued);
  void compareWithSoftware();

  std::unique_ptr<WebGlRenderer> gl;
  std::unique_ptr<SoftwareRenderer> softwareRenderer;
  bool software = false;
  AudioMixer* mixer = nullptr;
  bool audioStarted = false;
  std::vector<float> audioScratch;

  ScreenSize logical{1280, 720};
  ScreenSize canvas{1280, 720};
  double pixelRatio = 1.0;
  double step = 1.0 / 60.0;
  std::optional<double> lastTimestamp;
  std::vector<PointerEvent> events;
  std::vector<KeyEvent> keys;
  std::optional<long> primaryTouch;

  DrawList frameList;
  ShownFrame lastDrawn;
  ScreenSize drawnCanvas;
  bool redrawNeeded = true;
  bool compareRequested = false;
  std::optional<DrawingDifference> lastDifference;
  std::vector<std::uint8_t> readBackPixels;
  double drawMs = 0.0;
  std::int64_t drawn = 0;
  bool showedNew = true;
  double dueSeconds = 0.0;
  double sleepSeconds = 0.0;
};

// Opens addresses in a new tab of the browser (http and https only).
class WebUrlOpener : public UrlOpener {
 public:
  void open(std::string_view url) override;
};

}  // namespace platform

#pragma once
// What a backend supplies to the engine: the clock step, pointer events, the screen size, and the
// drawing of a frame. The headless backend (platform/headless) implements it for tests; the SDL
// backend implements it for a window.

#include <cstdint>
#include <vector>

#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"

namespace platform {

class Engine;

struct ScreenSize {
  int width = 0;   // pixels
  int height = 0;  // pixels
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Seconds that the frame now starting lasts (its realDeltaTime; its deltaTime is this times the
  // engine's time scale). Called once at the start of each frame, before any other call of that
  // frame.
  virtual double nextFrameStep() = 0;
  // Appends the pointer events that arrived since the last call, oldest first. `frame` is the
  // number of the frame now starting (1 for the first frame).
  virtual void pollPointerEvents(std::int64_t frame, std::vector<PointerEvent>& out) = 0;
  // Appends the key presses that arrived since the last call, oldest first; called right after
  // pollPointerEvents. None by default.
  virtual void pollKeyEvents(std::int64_t /*frame*/, std::vector<KeyEvent>& /*out*/) {}
  // The screen (window) size in pixels; read at the start of each frame and when the engine is
  // made.
  virtual ScreenSize screenSize() const = 0;
  // Draws the frame: called once per frame after the due routines, before end-of-frame waits.
  virtual void render(Engine& engine) = 0;
  // A scene is about to be built; the screen size is read again right after. A window takes its
  // current shape as the screen here, since the table is laid out once per scene.
  virtual void sceneLoading() {}
  // The frames go to a web page, which a phone may show.
  virtual bool showsAWebPage() const { return false; }
};

}  // namespace platform

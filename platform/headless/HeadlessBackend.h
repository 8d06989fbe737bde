#pragma once
// The headless backend: a virtual screen, a fixed frame step and scripted pointer events. Tests and
// `--headless` runs use it; nothing is displayed (a renderer may be hooked to onRender). Given a
// mixer, it moves playback on by each frame's time, as the window backend does while it plays, so
// clips end in game time without speakers.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Backend.h"

namespace platform {

class AudioMixer;

class HeadlessBackend : public Backend {
 public:
  static constexpr double kDefaultFrameStep = 1.0 / 60.0;
  static constexpr ScreenSize kDefaultScreen{1280, 720};

  explicit HeadlessBackend(ScreenSize screen = kDefaultScreen, double frameStep = kDefaultFrameStep,
                           AudioMixer* mixer = nullptr)
      : virtualScreen(screen), step(frameStep), playbackMixer(mixer) {}

  // The mixer whose playback follows the frames (none: playback stands still). Settable at any
  // time; the mixer must outlive the backend or be unset first.
  void setMixer(AudioMixer* mixer) { playbackMixer = mixer; }

  // Settable at any time; they take effect with the next frame.
  void setScreenSize(int width, int height) { virtualScreen = {width, height}; }
  void setFrameStep(double seconds) { step = seconds; }
  double frameStep() const { return step; }
  // Stands in for the browser's backend where a test needs a web page (none by default).
  void setShowsAWebPage(bool page) { webPage = page; }

  // Scripted pointer events, pixels with the origin at the bottom-left. The event reaches the
  // engine at the start of frame `frame` (the engine's frameCount during that frame; a frame
  // already past means the next one). Events of one frame keep the order they were scripted in.
  void pointerDownAt(std::int64_t frame, float x, float y);
  void pointerMoveAt(std::int64_t frame, float x, float y);
  void pointerUpAt(std::int64_t frame, float x, float y);
  // Same, reaching the engine with the next frame.
  void pointerDown(float x, float y) { pointerDownAt(0, x, y); }
  void pointerMove(float x, float y) { pointerMoveAt(0, x, y); }
  void pointerUp(float x, float y) { pointerUpAt(0, x, y); }
  // Scripted events not yet handed to the engine.
  std::size_t scriptedEvents() const { return scriptQueue.size(); }
  // A key press reaching the engine with the next frame.
  void keyPress(const KeyEvent& event) { keys.push_back(event); }

  // Called by render(), after the frame's routines and the mixer's advance; empty by default.
  std::function<void(Engine&)> onRender;
  std::int64_t framesRendered() const { return renderCount; }

  // Backend
  double nextFrameStep() override { return step; }
  void pollPointerEvents(std::int64_t frame, std::vector<PointerEvent>& out) override;
  void pollKeyEvents(std::int64_t frame, std::vector<KeyEvent>& out) override;
  ScreenSize screenSize() const override { return virtualScreen; }
  void render(Engine& engine) override;
  bool showsAWebPage() const override { return webPage; }

 private:
  struct Scripted {
    std::int64_t frame;
    PointerEvent event;
  };
  void script(std::int64_t frame, PointerEvent::Kind kind, float x, float y);

  ScreenSize virtualScreen;
  double step;
  AudioMixer* playbackMixer;
  std::vector<Scripted> scriptQueue;
  std::vector<KeyEvent> keys;
  std::int64_t renderCount = 0;
  std::int64_t lastPolled = 0;
  bool webPage = false;
};

}  // namespace platform

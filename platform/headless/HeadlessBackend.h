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
      : screen_(screen), frameStep_(frameStep), mixer_(mixer) {}

  // The mixer whose playback follows the frames (none: playback stands still). Settable at any
  // time; the mixer must outlive the backend or be unset first.
  void setMixer(AudioMixer* mixer) { mixer_ = mixer; }

  // Settable at any time; they take effect with the next frame.
  void setScreenSize(int width, int height) { screen_ = {width, height}; }
  void setFrameStep(double seconds) { frameStep_ = seconds; }
  double frameStep() const { return frameStep_; }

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
  std::size_t scriptedEvents() const { return script_.size(); }
  // A key press reaching the engine with the next frame.
  void keyPress(const KeyEvent& event) { keys_.push_back(event); }

  // Called by render(), after the frame's routines and the mixer's advance; empty by default.
  std::function<void(Engine&)> onRender;
  std::int64_t framesRendered() const { return framesRendered_; }

  // Backend
  double nextFrameStep() override { return frameStep_; }
  void pollPointerEvents(std::int64_t frame, std::vector<PointerEvent>& out) override;
  void pollKeyEvents(std::int64_t frame, std::vector<KeyEvent>& out) override;
  ScreenSize screenSize() const override { return screen_; }
  void render(Engine& engine) override;

 private:
  struct Scripted {
    std::int64_t frame;
    PointerEvent event;
  };
  void script(std::int64_t frame, PointerEvent::Kind kind, float x, float y);

  ScreenSize screen_;
  double frameStep_;
  AudioMixer* mixer_;
  std::vector<Scripted> script_;
  std::vector<KeyEvent> keys_;
  std::int64_t framesRendered_ = 0;
  std::int64_t lastPolled_ = 0;
};

}  // namespace platform

#pragma once
// Presses made by the program itself (--input, --autoplay), given to the engine as pointer events
// of the backend, like a mouse's: the pointer moves to the point and goes down in one frame and
// comes up in the next. A drag goes down in one frame, moves a step in every frame of its time,
// eased as a hand moves (slow, fast, slow), rests one frame at its end and comes up in the next.
// The game cannot tell them from a person's presses.
//
// ScriptedPointer wraps the real backend (the window's, or the headless one) and adds the events
// of a PressSource. The source is asked at the start of every frame in which no press is under
// way, after the frame's clock has moved on, so engine.time() is the time of the frame now
// starting and the scene is as the last frame left it. The source is asked in every frame, so a
// window that would sleep while the table stands still runs every frame while one is attached.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Backend.h"
#include "platform/scene/Math.h"

namespace game {
class gameManagerScript;
}

namespace platform {
class Engine;
}

namespace app {

// A press that moves: down at `from`, then to `to` over `seconds` of game time (pixels,
// bottom-left origin).
struct PointerDrag {
  static constexpr double kHandTime = 0.2;
  platform::Vec2 from;
  platform::Vec2 to;
  double seconds = kHandTime;
};

class PressSource {
 public:
  virtual ~PressSource() = default;
  // The drag to begin in the frame now starting, if any; asked before pressNow.
  virtual std::optional<PointerDrag> dragNow(const platform::Engine& /*engine*/) {
    return std::nullopt;
  }
  // The point to press in the frame now starting (pixels, bottom-left origin), if any.
  virtual std::optional<platform::Vec2> pressNow(const platform::Engine& engine) = 0;
  // Why the run must stop (a scripted press that cannot be placed); empty while it may go on.
  virtual const std::string& failure() const = 0;
  // The key presses to make in the frame now starting (asked after pressNow, in every frame).
  virtual void keysNow(const platform::Engine& /*engine*/,
                       std::vector<platform::KeyEvent>& /*out*/) {}
};

class ScriptedPointer : public platform::Backend {
 public:
  explicit ScriptedPointer(platform::Backend& inner) : inner(inner) {}

  // The engine is made with this backend, so both are set after it.
  void attach(const platform::Engine& engine, PressSource& source) {
    this->engine = &engine;
    this->source = &source;
  }
  // No presses of the program's from now on.
  void detach() { source = nullptr; }
  // While a step is given, every frame lasts that long in game time, takes no input (the
  // backend's, the source's) and is not drawn: a hand replayed at full speed. beforeRender is
  // called as ever.
  void replayFrames(std::optional<double> step) { replayStep = step; }

  // Called in every frame before it is drawn: after the frame's presses and routines, before a
  // scene load the frame asked for, so the scene that asked is still there.
  std::function<void(platform::Engine&)> beforeRender;
  // Called when a scene is about to be built.
  std::function<void()> onSceneLoading;

  double nextFrameStep() override { return replayStep ? *replayStep : inner.nextFrameStep(); }
  void pollPointerEvents(std::int64_t frame, std::vector<platform::PointerEvent>& out) override;
  void pollKeyEvents(std::int64_t frame, std::vector<platform::KeyEvent>& out) override;
  platform::ScreenSize screenSize() const override { return inner.screenSize(); }
  void render(platform::Engine& e) override;
  void sceneLoading() override {
    if (onSceneLoading) onSceneLoading();
    inner.sceneLoading();
  }
  bool showsAWebPage() const override { return inner.showsAWebPage(); }

 private:
  platform::Backend& inner;
  const platform::Engine* engine = nullptr;
  PressSource* source = nullptr;
  // The press that went down in the last frame, to come up in this one.
  std::optional<platform::Vec2> held;
  // The drag under way, the game time it went down, and whether it has reached its end.
  std::optional<PointerDrag> drag;
  double dragStart = 0.0;
  bool dragAtItsEnd = false;
  std::optional<double> replayStep;
};

// The game manager of the scene in play, nullptr when there is none (the gallery).
const game::gameManagerScript* tableOf(const platform::Engine& engine);
// A point where the card with this face number is the topmost hit, if there is one.
std::optional<platform::Vec2> cardPressPoint(const platform::Engine& engine, int faceNumber);
// The middle of the discard pile's place on screen, if a table is shown.
std::optional<platform::Vec2> discardPilePoint(const platform::Engine& engine);

}  // namespace app

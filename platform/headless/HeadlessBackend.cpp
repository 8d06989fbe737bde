/*
 * Holds scripted input until its frame comes and takes the place of a display. Polling hands over
 * what is due; render() counts the frame, advances the mixer if there is one, then calls the hook.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Engine.h"

namespace platform {

// Stores the frame in which the event will really arrive: after frame 7 was polled, an event for
// frame 0 is kept as 8. It then sorts behind events scripted earlier for frame 8, not ahead of
// them.
void HeadlessBackend::script(std::int64_t frame, PointerEvent::Kind kind, float x, float y) {
  // A frame already polled means the next one.
  script_.push_back(Scripted{std::max(frame, lastPolled_ + 1), PointerEvent{kind, x, y}});
}

void HeadlessBackend::pointerDownAt(std::int64_t frame, float x, float y) {
  script(frame, PointerEvent::Kind::Down, x, y);
}

void HeadlessBackend::pointerMoveAt(std::int64_t frame, float x, float y) {
  script(frame, PointerEvent::Kind::Move, x, y);
}

void HeadlessBackend::pointerUpAt(std::int64_t frame, float x, float y) {
  script(frame, PointerEvent::Kind::Up, x, y);
}

void HeadlessBackend::pollPointerEvents(std::int64_t frame, std::vector<PointerEvent>& out) {
  lastPolled_ = frame;
  std::vector<Scripted> now;
  std::vector<Scripted> later;
  for (const Scripted& s : script_) {
    (s.frame <= frame ? now : later).push_back(s);
  }
  script_.swap(later);
  // Several frames can be due at once if polling skipped some. The sort must be stable so that a
  // down and an up of one frame keep their order.
  std::stable_sort(now.begin(), now.end(),
                   [](const Scripted& a, const Scripted& b) { return a.frame < b.frame; });
  for (const Scripted& s : now) {
    out.push_back(s.event);
  }
}

void HeadlessBackend::pollKeyEvents(std::int64_t /*frame*/, std::vector<KeyEvent>& out) {
  out.insert(out.end(), keys_.begin(), keys_.end());
  keys_.clear();
}

void HeadlessBackend::render(Engine& engine) {
  ++framesRendered_;
  if (mixer_ != nullptr) {
    mixer_->advance(engine.deltaTime());
  }
  if (onRender) {
    onRender(engine);
  }
}

}  // namespace platform

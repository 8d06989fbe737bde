/*
 * Replays scripted input and stands in for a display: script() queues pointer events by frame,
 * polling hands over those that are due, and render() counts the frame, advances the mixer and
 * calls the hook.
 */
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Engine.h"

namespace platform {

// lastPolled starts at 0, so an event for frame 0 is stored for frame 1; once frame 7 is polled,
// one for frame 3 goes to 8.
void HeadlessBackend::script(std::int64_t frame, PointerEvent::Kind kind, float x, float y) {
  // A frame already polled means the next one.
  scriptQueue.push_back(Scripted{std::max(frame, lastPolled + 1), PointerEvent{kind, x, y}});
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
  lastPolled = frame;
  std::vector<Scripted> now;
  std::vector<Scripted> later;
  for (const Scripted& s : scriptQueue) {
    (s.frame <= frame ? now : later).push_back(s);
  }
  scriptQueue.swap(later);
  // Puts events scripted out of order into frame order; being stable, it keeps a down before its
  // up when both share a frame.
  std::stable_sort(now.begin(), now.end(),
                   [](const Scripted& a, const Scripted& b) { return a.frame < b.frame; });
  for (const Scripted& s : now) {
    out.push_back(s.event);
  }
}

void HeadlessBackend::pollKeyEvents(std::int64_t /*frame*/, std::vector<KeyEvent>& out) {
  out.insert(out.end(), keys.begin(), keys.end());
  keys.clear();
}

void HeadlessBackend::render(Engine& engine) {
  ++renderCount;
  if (playbackMixer != nullptr) {
    playbackMixer->advance(engine.realDeltaTime());
  }
  if (onRender) {
    onRender(engine);
  }
}

}  // namespace platform

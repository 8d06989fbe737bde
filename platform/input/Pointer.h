#pragma once
// The primary pointer (mouse button 0 or the first finger), per frame.
//
// Screen points are pixels with the origin at the BOTTOM-left corner of the screen, y up.
// A backend queues raw events; at the start of each frame the engine calls beginFrame(), which
// consumes queued events in order and derives the frame's state. A frame takes at most one
// transition, so nothing is lost: a down and an up that arrive within one frame give a frame that
// went down (held) and then a frame that went up. Moves are always taken; a down while held and an
// up while not held are dropped.
//
// A mouse is seen between presses too (its moves keep the position current), so the UI can show
// what it hovers; a finger is only seen while it touches, so after it lifts nothing is hovered.

#include <cstddef>
#include <vector>

#include "platform/scene/Math.h"

namespace platform {

struct PointerEvent {
  // Leave: the mouse left the screen; it hovers nothing until it moves again.
  enum class Kind { Down, Move, Up, Leave };
  Kind kind = Kind::Move;
  float x = 0.0f;  // pixels from the left edge
  float y = 0.0f;  // pixels from the bottom edge
  // From a finger rather than a mouse.
  bool touch = false;
};

class Pointer {
 public:
  void queue(const PointerEvent& event) { pending.push_back(event); }
  // Derives this frame's state from the queued events (the engine calls it once per frame).
  void beginFrame();

  // The button went down / went up in this frame.
  bool wentDown() const { return downThisFrame; }
  bool wentUp() const { return upThisFrame; }
  // The button is down after this frame's events (true in the went-down frame, false in the
  // went-up frame).
  bool held() const { return isHeld; }
  // Last known position, pixels, bottom-left origin.
  Vec2 position() const { return lastPosition; }
  // A mouse is over the screen at position(): its last event was a mouse event. False before any
  // event and after a finger's.
  bool hovering() const { return isHovering; }
  // Events waiting for a later frame.
  std::size_t queued() const { return pending.size(); }

 private:
  // A vector, not a deque: its capacity is kept, so a pointer moving every frame allocates nothing.
  std::vector<PointerEvent> pending;
  bool downThisFrame = false;
  bool upThisFrame = false;
  bool isHeld = false;
  bool isHovering = false;
  Vec2 lastPosition;
};

}  // namespace platform

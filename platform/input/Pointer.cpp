#include "platform/input/Pointer.h"

namespace platform {

void Pointer::beginFrame() {
  downThisFrame = false;
  upThisFrame = false;
  while (!pending.empty()) {
    const PointerEvent event = pending.front();
    if (event.kind == PointerEvent::Kind::Leave) {
      isHovering = false;  // the position stays where the mouse was last seen
      pending.pop_front();
      continue;
    }
    switch (event.kind) {
      case PointerEvent::Kind::Leave:
      case PointerEvent::Kind::Move:
        break;
      case PointerEvent::Kind::Down:
        if (isHeld) {
          break;  // dropped: already down
        }
        if (downThisFrame || upThisFrame) {
          return;  // second transition: next frame
        }
        isHeld = true;
        downThisFrame = true;
        break;
      case PointerEvent::Kind::Up:
        if (!isHeld) {
          break;  // dropped: not down
        }
        if (downThisFrame) {
          return;  // the press is seen held for its went-down frame; the up is next frame's
        }
        isHeld = false;
        upThisFrame = true;
        break;
    }
    lastPosition = {event.x, event.y};
    isHovering = !event.touch;
    pending.pop_front();
  }
}

}  // namespace platform

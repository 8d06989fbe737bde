#include "platform/input/Pointer.h"

namespace platform {

void Pointer::beginFrame() {
  downThisFrame = false;
  upThisFrame = false;
  std::size_t taken = 0;
  const auto keepTheRest = [&] { pending.erase(pending.begin(), pending.begin() + taken); };
  for (; taken < pending.size(); ++taken) {
    const PointerEvent event = pending[taken];
    if (event.kind == PointerEvent::Kind::Leave) {
      isHovering = false;  // the position stays where the mouse was last seen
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
          keepTheRest();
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
          keepTheRest();
          return;  // the press is seen held for its went-down frame; the up is next frame's
        }
        isHeld = false;
        upThisFrame = true;
        break;
    }
    lastPosition = {event.x, event.y};
    isHovering = !event.touch;
  }
  pending.clear();
}

}  // namespace platform

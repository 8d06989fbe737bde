#include "platform/input/Pointer.h"

namespace platform {

void Pointer::beginFrame() {
  wentDown_ = false;
  wentUp_ = false;
  while (!queue_.empty()) {
    const PointerEvent event = queue_.front();
    if (event.kind == PointerEvent::Kind::Leave) {
      hovering_ = false;  // the position stays where the mouse was last seen
      queue_.pop_front();
      continue;
    }
    switch (event.kind) {
      case PointerEvent::Kind::Leave:
      case PointerEvent::Kind::Move:
        break;
      case PointerEvent::Kind::Down:
        if (held_) {
          break;  // dropped: already down
        }
        if (wentDown_ || wentUp_) {
          return;  // second transition: next frame
        }
        held_ = true;
        wentDown_ = true;
        break;
      case PointerEvent::Kind::Up:
        if (!held_) {
          break;  // dropped: not down
        }
        if (wentDown_) {
          return;  // the press is seen held for its went-down frame; the up is next frame's
        }
        held_ = false;
        wentUp_ = true;
        break;
    }
    position_ = {event.x, event.y};
    hovering_ = !event.touch;
    queue_.pop_front();
  }
}

}  // namespace platform

#pragma once
// A UI image: the picture stretched over the element's rectangle, tinted by `color` (alpha is the
// opacity). No picture: a solid rectangle of `color`.

#include "platform/render/Picture.h"
#include "platform/scene/Component.h"

namespace platform {

class Image final : public Component {
 public:
  Image() = default;
  explicit Image(const Picture* shown, Color tint = {}) : picture(shown), color(tint) {}

  const Picture* picture = nullptr;  // not owned
  Color color;
  // Takes pointer hits: a press on it is the UI's, and it hides buttons below it from presses.
  bool raycastTarget = true;
};

}  // namespace platform

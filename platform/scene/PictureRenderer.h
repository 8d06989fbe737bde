#pragma once
// A flat picture shown in the world by a scene object: centred on the object's position, `size`
// world units large times the object's local scale (x, y), tinted by `color`. Drawn far to near
// (larger z first) by the draw list builder; inactive objects are not drawn.

#include "platform/render/Picture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

class PictureRenderer final : public Component {
 public:
  PictureRenderer() = default;
  explicit PictureRenderer(const Picture* shown, Vec2 worldSize = {1.0f, 1.0f})
      : picture(shown), size(worldSize) {}

  // Not owned; nullptr shows nothing.
  const Picture* picture = nullptr;
  Color color;
  // World units before the object's scale.
  Vec2 size{1.0f, 1.0f};
  // World units added where the picture is drawn, and nowhere else: the object's position, and so
  // its collider and any flight from it, stay where they are (a card raised under the pointer).
  Vec2 drawOffset;
};

}  // namespace platform

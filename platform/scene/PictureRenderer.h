#pragma once
// A flat picture shown in the world by a scene object: centred on the object's position, `size`
// world units large times the object's local scale (x, y), tinted by `color`. Drawn far to near
// (larger z first) by the draw list builder; inactive objects are not drawn. A shadow, when it has
// a picture, is painted just before the picture in the same place of that order, so it lies over
// whatever is farther and under the picture itself; it is drawing only, with no collider and no
// effect on the object.

#include "platform/render/Picture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

struct PictureShadow {
  // Not owned; nullptr paints no shadow.
  const Picture* picture = nullptr;
  // World units the shadow's centre lies from the picture's.
  Vec2 offset;
  // World units the shadow reaches beyond the picture's (scaled) edges on every side.
  float spread = 0.0f;
  Color color;
};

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
  PictureShadow shadow;
};

}  // namespace platform

#pragma once
// A 3D box that ray casts can hit. `center` is relative to the object's position and `size` is the
// box's full extent; both are multiplied by the object's local scale. Boxes are axis-aligned.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

class BoxCollider : public Component {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec3 boxSize, Vec3 boxCenter = {}) : center(boxCenter), size(boxSize) {}

  Vec3 center;
  Vec3 size{1.0f, 1.0f, 1.0f};

  // The box in world coordinates.
  Vec3 worldCenter() const;
  Vec3 worldSize() const;  // non-negative
};

}  // namespace platform

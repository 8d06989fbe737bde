#pragma once
// Three tweens of a user-interface object: fade its image, slide its rectangle, scale it. Each
// operation only builds a timed routine; the caller starts it on a component of its own and it
// then runs over the following frames, stepping at the end of each frame. Nothing stops one early,
// and two on the same target both write every frame (the later writer wins). They set no game
// flags. A target without the image or rectangle a tween needs is left alone.

#include "platform/curves/Curve.h"
#include "platform/scene/Math.h"
#include "platform/scene/Routine.h"

namespace platform {
class SceneObject;
}

namespace game {

class CoreStaticMove {
 public:
  CoreStaticMove() = delete;

  // Fades the target's image toward opacity a, keeping its colour. Appearing, the image first
  // drops to opacity 0 and the target is activated; hiding, the target stays active through the
  // fade and is deactivated one frame after its last change. Each frame moves a counter on by the
  // frame's share of s and the opacity by that counter's fraction of what is left, until the
  // counter reaches s itself: s = 0.7 lasts about 0.49 s and ends a hair short of a, which is
  // never forced.
  static platform::Routine ChangeObjectOpacity(platform::SceneObject* target, bool appear, float a,
                                               float s);
  // Slides the target's anchored position from where it is to targetPos along the curve in s
  // seconds, ending exactly on targetPos whatever the curve's last value.
  static platform::Routine MoveObjectFromAToB(platform::SceneObject* target,
                                              platform::Vec2 targetPos, const platform::Curve* ac,
                                              float s);
  // Scales the target uniformly from its x scale to target_scale (z becomes 0), ending exactly on
  // target_scale.
  static platform::Routine ChangeObjectScale(platform::SceneObject* target, float target_scale,
                                             const platform::Curve* ac, float s);
};

}  // namespace game

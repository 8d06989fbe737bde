#pragma once
// Rectangle and hierarchy checks shared by the menu and panel tests: half a pixel of slack, so
// edges that touch neither stick out nor overlap.

#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"

namespace game::test {

inline bool isUnder(const platform::SceneObject& object, const platform::SceneObject* ancestor) {
  for (const platform::SceneObject* o = object.parent(); o != nullptr; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

inline bool inside(const platform::Rect& inner, const platform::Rect& outer) {
  constexpr float slack = 0.5f;
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

inline bool overlap(const platform::Rect& a, const platform::Rect& b) {
  constexpr float touch = 0.5f;
  return a.x + touch < b.x + b.width && b.x + touch < a.x + a.width &&
         a.y + touch < b.y + b.height && b.y + touch < a.y + a.height;
}

}  // namespace game::test

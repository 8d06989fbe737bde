/*
 * Finds a screen point where a press would reach an object, by trying up to 26 candidate points
 * against the live hit tests. An object with a UI rectangle is judged by uiHitTest() alone;
 * otherwise its box is projected to the screen and rays are cast at it. The first point that
 * passes is returned, and nothing when none does.
 */
#include "platform/input/PressPoint.h"

#include <limits>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Layout.h"

namespace platform {

namespace {

constexpr int kGrid = 5;

// The centre of the rectangle, then point k of a 5x5 grid inside it (k from 1).
Vec2 candidate(const Rect& r, int k) {
  if (k == 0) {
    return r.center();
  }
  // Cells are counted row by row: k = 8 gives i = 2, j = 1, the point at 50% of the width and 30%
  // of the height. Fractions run from 0.1 to 0.9, so no point lies on the edge.
  const int i = (k - 1) % kGrid;
  const int j = (k - 1) / kGrid;
  return {r.x + r.width * (0.1f + 0.2f * static_cast<float>(i)),
          r.y + r.height * (0.1f + 0.2f * static_cast<float>(j))};
}

constexpr int kCandidates = 1 + kGrid * kGrid;

}  // namespace

std::optional<Vec2> pressPointOf(const Engine& engine, const SceneObject& object) {
  return pressPointOf(engine, object, [&](const SceneObject& hit) { return &hit == &object; });
}

std::optional<Vec2> pressPointOf(const Engine& engine, const SceneObject& object,
                                 const std::function<bool(const SceneObject&)>& accepts) {
  if (!object.activeInHierarchy() || object.isPendingRemoval()) {
    return std::nullopt;
  }
  if (std::optional<Rect> rect = uiScreenRect(engine, object)) {
    for (int k = 0; k < kCandidates; ++k) {
      const Vec2 p = candidate(*rect, k);
      const UiHit hit = uiHitTest(engine, p);
      // Either match counts, because the topmost element may be only a part of the button that
      // takes the press.
      if ((hit.element != nullptr && accepts(*hit.element)) ||
          (hit.button != nullptr && accepts(*hit.button))) {
        return p;
      }
    }
    return std::nullopt;
  }
  const BoxCollider* box = object.getComponent<BoxCollider>();
  const Camera* camera = engine.mainCamera();
  if (box == nullptr || camera == nullptr) {
    return std::nullopt;
  }
  const Vec3 c = box->worldCenter();
  const Vec3 half = box->worldSize() * 0.5f;
  // Two opposite corners at the depth of the box's centre give the footprint. It is only an
  // estimate of where the box appears; the ray cast below decides whether a point hits it.
  const Vec3 lo = camera->worldToScreenPoint({c.x - half.x, c.y - half.y, c.z});
  const Vec3 hi = camera->worldToScreenPoint({c.x + half.x, c.y + half.y, c.z});
  const Rect footprint{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  for (int k = 0; k < kCandidates; ++k) {
    const Vec2 p = candidate(footprint, k);
    const std::optional<RaycastHit> hit = raycast(
        engine, camera->screenPointToRay({p.x, p.y, 0.0f}), std::numeric_limits<float>::max());
    // Only a button blocks the point; other UI elements over it do not.
    if (hit && accepts(*hit->object) && uiHitTest(engine, p).button == nullptr) {
      return p;
    }
  }
  return std::nullopt;
}

}  // namespace platform

/*
 * Finds which box colliders a ray hits. Each box is placed in the world from its object's position
 * and scale, and a slab test gives the distance at which the ray enters it. Both casts go through
 * forEachHit, so they skip the same objects and apply the same distance limit; one sorts all hits,
 * the other keeps the nearest.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"

namespace platform {

Vec3 BoxCollider::worldCenter() const {
  const SceneObject& o = object();
  return {o.position.x + center.x * o.localScale.x, o.position.y + center.y * o.localScale.y,
          o.position.z + center.z * o.localScale.z};
}

Vec3 BoxCollider::worldSize() const {
  const SceneObject& o = object();
  // A negative scale would otherwise swap the box's low and high corners; size 2 at scale -3 gives
  // 6.
  return {std::fabs(size.x * o.localScale.x), std::fabs(size.y * o.localScale.y),
          std::fabs(size.z * o.localScale.z)};
}

namespace {

// Slab test: the entry distance of the ray into the box, if it enters at a distance >= 0.
std::optional<float> entryDistance(const Ray& ray, Vec3 lo, Vec3 hi) {
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float dir[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float min[3] = {lo.x, lo.y, lo.z};
  const float max[3] = {hi.x, hi.y, hi.z};
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, and dividing by 0 could give NaN.
    // It misses unless the origin lies between them, faces included.
    if (dir[axis] == 0.0f) {
      if (origin[axis] < min[axis] || origin[axis] > max[axis]) {
        return std::nullopt;
      }
      continue;
    }
    float t1 = (min[axis] - origin[axis]) / dir[axis];
    float t2 = (max[axis] - origin[axis]) / dir[axis];
    // Going down an axis, the ray meets the high face first: from 10 with direction -1, a box from
    // 2 to 4 gives 8 and 6, swapped to enter at 6 and leave at 8.
    if (t1 > t2) {
      std::swap(t1, t2);
    }
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) {
      return std::nullopt;
    }
  }
  if (tEnter < 0.0f) {
    return std::nullopt;  // behind the origin, or the origin is inside the box
  }
  return tEnter;
}

}  // namespace

namespace {

template <class F>
void forEachHit(const Engine& engine, const Ray& ray, float maxDistance, F&& f) {
  for (Component* component : engine.componentsOfType<BoxCollider>()) {
    BoxCollider& box = *static_cast<BoxCollider*>(component);
    SceneObject& o = box.object();
    if (o.isPendingRemoval() || !o.activeInHierarchy()) {
      continue;
    }
    const Vec3 c = box.worldCenter();
    const Vec3 half = box.worldSize() * 0.5f;
    std::optional<float> t = entryDistance(ray, c - half, c + half);
    if (t && *t <= maxDistance) {
      f(o, box, *t);
    }
  }
}

}  // namespace

std::vector<RaycastHit> raycastAll(const Engine& engine, const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  forEachHit(engine, ray, maxDistance, [&](SceneObject& o, BoxCollider& box, float t) {
    hits.push_back(RaycastHit{&o, &box, t, ray.pointAt(t)});
  });
  // Stable, so equal distances keep collider order and the first hit matches raycast().
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

// The first of raycastAll's list, found in one pass: on equal distances the earlier collider wins.
std::optional<RaycastHit> raycast(const Engine& engine, const Ray& ray, float maxDistance) {
  std::optional<RaycastHit> nearest;
  forEachHit(engine, ray, maxDistance, [&](SceneObject& o, BoxCollider& box, float t) {
    if (!nearest || t < nearest->distance) {
      nearest = RaycastHit{&o, &box, t, ray.pointAt(t)};
    }
  });
  return nearest;
}

}  // namespace platform

#pragma once
// Ray casts against the box colliders of objects that are active in the hierarchy (and not marked
// for removal).
//
// A box is hit where the ray enters it, at a distance from the ray's origin between 0 and
// maxDistance (both included); a box that contains the origin is not hit (a ray starting inside
// a box never enters it). Hits come nearest first; equal distances keep creation order.

#include <optional>
#include <vector>

#include "platform/scene/Math.h"

namespace platform {

class BoxCollider;
class Engine;
class SceneObject;

struct RaycastHit {
  SceneObject* object = nullptr;  // the hit object; its tag is object->tag
  BoxCollider* collider = nullptr;
  float distance = 0.0f;  // along the ray, in world units
  Vec3 point;             // where the ray enters the box
};

// The nearest hit, or nothing.
std::optional<RaycastHit> raycast(const Engine& engine, const Ray& ray, float maxDistance);
// Every hit, nearest first.
std::vector<RaycastHit> raycastAll(const Engine& engine, const Ray& ray, float maxDistance);

}  // namespace platform

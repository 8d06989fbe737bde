/*
 * Maps between screen pixels and world units with one scale, unitsPerPixel, taking the middle of
 * the screen as the camera object's position.
 */
#include "platform/scene/Camera.h"

#include "platform/scene/Engine.h"

namespace platform {

namespace {
float screenW(const Camera& c) { return static_cast<float>(c.engine().screenWidth()); }
float screenH(const Camera& c) { return static_cast<float>(c.engine().screenHeight()); }
}  // namespace

float Camera::viewWidth() const {
  const float h = screenH(*this);
  return h > 0.0f ? viewHeight() * screenW(*this) / h : 0.0f;
}

float Camera::unitsPerPixel() const {
  const float h = screenH(*this);
  return h > 0.0f ? viewHeight() / h : 0.0f;
}

Vec3 Camera::screenToWorldPoint(Vec3 screenPoint) const {
  const Vec3 centre = object().position;
  // With orthographicSize 5 on an 800 x 600 screen, k is 10 / 600, so pixel x 700 lies 300 pixels
  // right of the middle and 5 units right of the camera.
  const float k = unitsPerPixel();
  return {centre.x + (screenPoint.x - screenW(*this) * 0.5f) * k,
          centre.y + (screenPoint.y - screenH(*this) * 0.5f) * k, centre.z + screenPoint.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 worldPoint) const {
  const Vec3 centre = object().position;
  const float k = unitsPerPixel();
  // A screen without height gives a scale of 0, which must not reach the divisions below.
  if (k <= 0.0f) {
    return {0.0f, 0.0f, worldPoint.z - centre.z};
  }
  return {(worldPoint.x - centre.x) / k + screenW(*this) * 0.5f,
          (worldPoint.y - centre.y) / k + screenH(*this) * 0.5f, worldPoint.z - centre.z};
}

Ray Camera::screenPointToRay(Vec3 screenPoint) const {
  Vec3 origin = screenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
  return Ray{origin, {0.0f, 0.0f, 1.0f}};
}

}  // namespace platform

#pragma once
// An orthographic camera: a component on a scene object whose position is the centre of the view.
// It looks along +z (larger z is farther). The visible world is 2 * orthographicSize high and
// 2 * orthographicSize * (screen width / screen height) wide; the screen size comes from the
// engine.
//
// Screen points are pixels, origin at the bottom-left corner, y up; their z is a distance along +z
// from the camera's plane.

#include "platform/render/Picture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

class Camera final : public Component {
 public:
  // Half of the visible world height, in world units.
  float orthographicSize = 5.0f;
  // What shows where nothing is drawn: the frame's clear colour (DrawList::clear), which also
  // fills the bars round a frame letterboxed into a window or page of another shape.
  Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

  // Visible world width and height.
  float viewWidth() const;
  float viewHeight() const { return orthographicSize * 2.0f; }
  // World units per pixel.
  float unitsPerPixel() const;

  // (px, py, d) -> world (x, y, camera z + d).
  Vec3 screenToWorldPoint(Vec3 screenPoint) const;
  // World point -> (px, py, z - camera z).
  Vec3 worldToScreenPoint(Vec3 worldPoint) const;
  // A ray starting on the camera's plane (at the camera's z) below the screen point, along +z.
  Ray screenPointToRay(Vec3 screenPoint) const;
};

}  // namespace platform

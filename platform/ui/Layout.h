#pragma once
// UI layout queries: where UI elements are, in what order they are drawn, and which one a screen
// point falls on. Coordinates have the origin at the bottom-left, y up.

#include <optional>
#include <vector>

#include "platform/scene/Math.h"

namespace platform {

class Canvas;
class Engine;
class SceneObject;

struct UiPlacement {
  // Pixels for a screen canvas, world units for a world canvas.
  Rect rect;
  // Result units per canvas unit at this element (canvas scale times the local scales above it,
  // its own included): multiply a font size by unitScale.y for pixels.
  Vec2 unitScale{1.0f, 1.0f};
  const Canvas* canvas = nullptr;
};

// The element's rectangle, resolved through anchors, pivots, positions, sizes and scales of its
// ancestors up to the nearest canvas, for a screen of `screenSize` pixels. Nothing when the object
// is not under a canvas. (A canvas under another canvas acts as its own root.)
std::optional<UiPlacement> resolveUi(const SceneObject& object, Vec2 screenSize);
// The element's rectangle in screen pixels; world canvases go through the main camera. Nothing when
// not under a canvas, or for a world canvas without a camera.
std::optional<Rect> uiScreenRect(const Engine& engine, const SceneObject& object);

// Canvases on objects active in the hierarchy, in paint order: world canvases first (far to near,
// i.e. larger z first), then screen canvases by sortOrder; ties keep creation order.
std::vector<Canvas*> canvasesInPaintOrder(const Engine& engine);
// Same into `out` (replacing its contents), so a caller that keeps the vector allocates nothing.
void canvasesInPaintOrder(const Engine& engine, std::vector<Canvas*>& out);
// The canvas object and its descendants that are active in the hierarchy, in paint order: parent
// before children, children in order (later ones over earlier ones). Stops at nested canvases.
std::vector<SceneObject*> uiElementsInPaintOrder(const Canvas& canvas);
void uiElementsInPaintOrder(const Canvas& canvas, std::vector<SceneObject*>& out);

struct UiHit {
  // The topmost element under the point that takes pointer hits (a Button, or an Image or
  // TextLabel whose raycastTarget is set); nullptr when none.
  SceneObject* element = nullptr;
  // The object of the Button on that element or its nearest ancestor with one; nullptr when none.
  SceneObject* button = nullptr;
};
// What a press at this pixel falls on: screen canvases first (topmost first), then world canvases
// (nearest first).
UiHit uiHitTest(const Engine& engine, Vec2 pixel);

}  // namespace platform

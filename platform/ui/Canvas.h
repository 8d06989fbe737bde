#pragma once
// The root of a UI hierarchy. Every object under the canvas object with a RectTransform is a UI
// element; objects under it without one pass their parent's rectangle through.
//
// Screen mode (the default): the canvas covers the screen. It scales its reference resolution to
// the screen by matching its width, its height or a blend of both (in log space):
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// and its size in canvas units is the screen size / scale (one canvas unit = `scale` pixels).
// Screen canvases are drawn over the world, by sortOrder (then creation order).
//
// World mode: the canvas is a rectangle in the world, centred on the canvas object's position at
// the pivot of the canvas object's RectTransform (size = its sizeDelta, in world units, times the
// object's local scale); one canvas unit is one world unit. Drawn with the world at the canvas
// object's z. A background that must cover the camera's view uses this mode.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace platform {

class Canvas final : public Component {
 public:
  enum class Mode { Screen, World };

  Mode mode = Mode::Screen;
  Vec2 referenceResolution{1280.0f, 720.0f};
  // 0 matches the width, 1 the height, 0.5 between (in log space).
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;

  // Pixels per canvas unit for a screen of this size (Screen mode).
  float scaleFactor(float screenWidth, float screenHeight) const;

 private:
  // The last answer and what it was worked out from: the layout asks for it many times a frame.
  struct Scale {
    float screenWidth = -1.0f;
    float screenHeight = -1.0f;
    Vec2 reference;
    float match = 0.0f;
    float factor = 1.0f;
  };
  mutable Scale lastScale;
};

}  // namespace platform

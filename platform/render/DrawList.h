#pragma once
// The draw list: what one frame shows, as quads in paint order (first painted first).
// The engine builds it from the scene; a renderer (software or SDL) executes it.

#include <vector>

#include "platform/render/Picture.h"

namespace platform {

struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

struct DrawQuad {
  // Null paints a solid rectangle of `color`.
  const Picture* picture = nullptr;
  // Texels of the picture, origin at its top-left corner.
  RectF source;
  // Pixels of the frame, origin at its top-left corner, y down.
  RectF dest;
  // Multiplies the texels; alpha is the opacity.
  Color color;
};

struct DrawList {
  int width = 0;
  int height = 0;
  Color clear{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<DrawQuad> quads;
};

}  // namespace platform

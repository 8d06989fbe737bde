#pragma once
// The draw list: what one frame shows, as quads in paint order (first painted first).
// The engine builds it from the scene; a renderer (software or SDL) executes it.

#include <cstdint>
#include <vector>

#include "platform/render/Picture.h"

namespace platform {

struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;

  friend bool operator==(const RectF&, const RectF&) = default;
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
  // Paints the frame before its quads, and the letterbox bars round it (opaque there).
  Color clear{0.0f, 0.0f, 0.0f, 1.0f};
  std::vector<DrawQuad> quads;
  // Kept by buildDrawList: what the scene held when the list was last laid out (a list laid out
  // again from the same scene would be the same), and how many times it was laid out. (Braced, so
  // that a list written as {width, height, clear, quads} needs neither.)
  std::vector<std::uint32_t> source{};
  std::uint64_t builds{0};
};

}  // namespace platform

#pragma once
// Executes a draw list into an RGBA8 frame without a display: each quad in paint order,
// bilinear sampling, colour multiply and source-over blending. Tests and screenshots use it.

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Picture.h"
#include "platform/software/PictureRow.h"

namespace platform {

class SoftwareRenderer {
 public:
  // Larger draw lists are rendered cut to this many pixels a side.
  static constexpr int kMaxSide = 8192;

  // The frame stays valid until the next render. Straight alpha, like every picture.
  const Picture& render(const DrawList& list);
  const Picture& frame() const { return target; }

 private:
  void drawSolid(const DrawQuad& quad);
  void drawPicture(const DrawQuad& quad);

  Picture target;
  std::vector<PictureColumn> columns;
};

}  // namespace platform

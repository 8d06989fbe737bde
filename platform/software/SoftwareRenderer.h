#pragma once
// Executes a draw list into an RGBA8 frame without a display: each quad in paint order,
// bilinear sampling, colour multiply and source-over blending. Tests and screenshots use it.
//
// A window draws a frame again only where it changed (redraw): the pixels come out the same as a
// whole render of the list, in tiles of kTile pixels. A tile is drawn from the topmost quad that
// paints each of its pixels opaque (the quads beneath it cannot show), or from the clear colour,
// and each quad in it round the largest part a quad above paints opaque.
// An opaque picture under most of the frame (the table's felt) is scaled to the frame once and
// kept while it stays: its pixels are then copied, not sampled.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/DirtyRegion.h"
#include "platform/render/DrawList.h"
#include "platform/render/Picture.h"
#include "platform/software/PictureRow.h"

namespace platform {

class SoftwareRenderer {
 public:
  // Larger draw lists are rendered cut to this many pixels a side.
  static constexpr int kMaxSide = 8192;
  static constexpr int kTile = 32;

  // The frame stays valid until the next render. Straight alpha, like every picture.
  const Picture& render(const DrawList& list);
  // The frame holds the last list rendered; `changed` says where `list` may paint other pixels
  // (DirtyRegion). Draws the tiles those touch again and puts them in `drawn`, merged into
  // rectangles. A frame of another size, or a region covering most of it, is rendered whole
  // (`drawn` is then the whole frame).
  const Picture& redraw(const DrawList& list, std::span<const PixelRect> changed,
                        std::vector<PixelRect>& drawn);
  const Picture& frame() const { return target; }

 private:
  struct OpaqueTexels {
    std::uint32_t version = 0;
    int width = 0;
    int height = 0;
    PixelRect rect;
    std::uint64_t frame = 0;  // the last redraw that used it
  };

  // A quad's columns for the whole frame, made when it is first drawn in a redraw.
  struct SharedColumns {
    std::size_t offset = 0;
    int x0 = 0;
    bool exact = true;
    bool made = false;
  };
  // A background quad drawn once into a frame-sized picture; its opaque pixels are copied.
  struct Background {
    DrawQuad quad;
    std::uint32_t version = 0;
    PixelRect opaque;
    Picture pixels;
    bool used = false;
  };

  void drawSolid(const DrawQuad& quad, const PixelRect& clip);
  void drawPicture(const DrawQuad& quad, const PixelRect& clip, SharedColumns* shared = nullptr);
  void drawTile(const DrawList& list, const PixelRect& tile);
  // Quad `index` of the list being redrawn, within `clip`.
  void drawQuadIn(const DrawQuad& quad, std::size_t index, const PixelRect& clip);
  // The background kept for quad `quad` whose opaque pixels are `opaque`; -1 for none.
  int backgroundFor(const DrawQuad& quad, const PixelRect& opaque);
  // The frame pixels `quad` paints opaque, whatever lies beneath (a rectangle inside them).
  PixelRect opaquePixels(const DrawQuad& quad);
  const PixelRect& opaqueTexels(const Picture& picture);

  Picture target;
  std::vector<PictureColumn> columns;
  // For redraw: each quad's touched and opaque pixels, the tiles to draw, the picture's opaque
  // texels (kept while the pictures are drawn).
  std::vector<PixelRect> touched;
  std::vector<PixelRect> opaque;
  std::vector<std::uint8_t> tiles;
  std::unordered_map<const Picture*, OpaqueTexels> opaqueByPicture;
  std::vector<SharedColumns> quadColumns;
  std::vector<PictureColumn> columnPool;
  std::vector<int> quadBackground;
  std::vector<std::uint32_t> here;  // the quads a tile draws
  std::vector<Background> backgrounds;
  std::uint64_t redraws = 0;
  std::uint8_t clearPixel[4] = {0, 0, 0, 0};
};

}  // namespace platform

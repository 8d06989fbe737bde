#pragma once
// Which pixels of a frame a new draw list changes against the one last shown. A quad that the new
// list holds unchanged (same picture at the same version, source, destination and colour) and in
// the same paint order relative to the other unchanged quads paints the same pixels; every other
// quad, shown before or now, marks the pixels its destination touches. Reuses its memory from
// frame to frame.

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/ShownFrame.h"

namespace platform {

// Whole pixels [x, x + w) x [y, y + h) of a frame, origin at its top-left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The pixels of a `width` x `height` frame that a quad's destination touches (the software
// renderer draws none outside them); empty when it touches none.
PixelRect touchedPixels(const RectF& dest, int width, int height);

class DirtyRegion {
 public:
  // False when the whole frame must be drawn: nothing shown yet, or another size or clear
  // colour. Otherwise `changed` receives the rectangles whose pixels may differ (possibly
  // overlapping, each once; none when the list draws what was shown).
  bool find(const ShownFrame& shown, const DrawList& list, std::vector<PixelRect>& changed);

 private:
  struct Keyed {
    std::uint64_t key;
    std::uint32_t index;
    friend bool operator<(const Keyed& a, const Keyed& b) {
      return a.key != b.key ? a.key < b.key : a.index < b.index;
    }
  };
  std::vector<Keyed> before;
  std::vector<std::int32_t> matched;  // for each new quad: the old one it repeats, or -1
  std::vector<std::uint8_t> used;
  std::vector<std::int32_t> tails;
  std::vector<std::int32_t> links;
  std::vector<std::uint8_t> kept;
};

}  // namespace platform

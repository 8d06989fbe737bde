/*
 * Paints a list of quads into an RGBA frame on the CPU. A whole render clears the frame and draws
 * the quads over it in list order. A partial one marks the tiles that changed, works out which
 * pixels the quads touch and which they surely paint opaque, and then draws those tiles without
 * the hidden parts. Both ways end in the same solid and picture loops, which blend premultiplied
 * pixels; straight alpha is restored afterwards. Tables indexed by quad hold for one redraw, while
 * opaque bands and scaled backgrounds carry over to the next as long as they are used.
 */
#include "platform/software/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/software/PictureRow.h"
#include "platform/software/WidePixel.h"

namespace platform {

namespace {

// Clamps to 0..1; NaN counts as 0.
float unit(float value) { return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f; }

// Fractions are held with 256 as one, so that multiplying by a full 256 and shifting right by 8
// returns the other factor unchanged. 0.5 becomes 128.
std::uint32_t fixed256(float value) {
  return static_cast<std::uint32_t>(std::lround(unit(value) * 256.0f));
}

std::uint8_t byte255(float value) {
  return static_cast<std::uint8_t>(std::lround(unit(value) * 255.0f));
}

// The frame pixels a destination rectangle touches, [x0, x1) x [y0, y1), with its exact
// float edges for the coverage of the border pixels.
struct Footprint {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
};

// Returns false when the rectangle is empty, not finite or outside `clip`; `out` may then be
// partly filled and must not be used. For x = 2.25 and w = 3.5 inside a wide clip, the edges are
// 2.25 and 5.75 and the pixels run from x0 = 2 up to, but not including, x1 = 6.
bool footprint(const RectF& dest, const PixelRect& clip, Footprint& out) {
  if (!(dest.w > 0.0f) || !(dest.h > 0.0f) || !std::isfinite(dest.x) || !std::isfinite(dest.y) ||
      !std::isfinite(dest.w) || !std::isfinite(dest.h)) {
    return false;
  }
  out.left = dest.x;
  out.top = dest.y;
  out.right = dest.x + dest.w;
  out.bottom = dest.y + dest.h;
  const float left = std::max(out.left, static_cast<float>(clip.x));
  const float top = std::max(out.top, static_cast<float>(clip.y));
  const float right = std::min(out.right, static_cast<float>(clip.x + clip.w));
  const float bottom = std::min(out.bottom, static_cast<float>(clip.y + clip.h));
  if (!(left < right) || !(top < bottom)) {
    return false;
  }
  // The edges have been cut to the clip by now, so a huge rectangle still converts to int within
  // range.
  out.x0 = static_cast<int>(std::floor(left));
  out.y0 = static_cast<int>(std::floor(top));
  out.x1 = static_cast<int>(std::ceil(right));
  out.y1 = static_cast<int>(std::ceil(bottom));
  return true;
}

// How much of pixel [i, i + 1) lies in [low, high), 0..256.
std::uint32_t edgeCoverage(int i, float low, float high) {
  // With edges 2.25 and 5.75, pixel 2 has 0.75 inside and gives 192, pixel 3 gives 256 and pixel 5
  // gives 192. A pixel outside the edges yields a negative length, which becomes 0.
  const float inside =
      std::min(static_cast<float>(i) + 1.0f, high) - std::max(static_cast<float>(i), low);
  return fixed256(inside);
}

// Maps frame pixel centres into the source rectangle, clamped to the centres of its border
// texels, and splits the texel position into a texel index and an 8-bit weight of the next one.
struct Axis {
  // `start` is the source position that falls on `destStart`, and `step` is the texels passed per
  // frame pixel. `low` and `high` bound the sampling position, `firstTexel` and `lastTexel` the
  // indices that may be read.
  double start = 0.0;
  double step = 0.0;
  double destStart = 0.0;
  double low = 0.0;
  double high = 0.0;
  int firstTexel = 0;
  int lastTexel = 0;

  void sample(int pixel, int& texel, int& next, std::uint32_t& weight) const {
    // Adding 0.5 moves to the pixel's centre; taking 0.5 off after the clamp makes whole numbers
    // fall on texel centres. With start 0, step 0.5 and destStart 0, pixel 2 gives 1.25, then
    // 0.75: texel 0, next texel 1, weight 192.
    double position = start + (static_cast<double>(pixel) + 0.5 - destStart) * step;
    position = std::clamp(position, low, high) - 0.5;
    texel = std::clamp(static_cast<int>(std::floor(position)), firstTexel, lastTexel);
    next = std::min(texel + 1, lastTexel);
    const double fraction = std::clamp(position - static_cast<double>(texel), 0.0, 1.0);
    weight = static_cast<std::uint32_t>(std::lround(fraction * 256.0));
    // A weight that rounds up to 256 means the next texel alone, so it is turned into that texel
    // with weight 0. Callers can then take weight 0 as the one sign that a single texel is enough.
    if (weight >= 256 || next == texel) {
      texel = weight >= 256 ? next : texel;
      weight = 0;
    }
  }
};

// Fails when the source range is not finite, is empty or misses the picture. `destSize` must be
// positive because it divides. The step comes from the uncut source size, so a source reaching
// past the picture keeps its scale and repeats the border texel there.
bool makeAxis(float sourceStart, float sourceSize, float destStart, float destSize, int texels,
              Axis& axis) {
  if (!std::isfinite(sourceStart) || !std::isfinite(sourceSize) || !(sourceSize > 0.0f)) {
    return false;
  }
  const double low = std::max(static_cast<double>(sourceStart), 0.0);
  const double high = std::min(static_cast<double>(sourceStart) + sourceSize, double(texels));
  if (!(low < high)) {
    return false;
  }
  axis.start = sourceStart;
  axis.step = static_cast<double>(sourceSize) / static_cast<double>(destSize);
  axis.destStart = destStart;
  // Drawing in by half a texel keeps bilinear sampling from mixing in texels beside the source
  // rectangle: a source from 8 to 16 is sampled between 8.5 and 15.5, which reads texels 8 to 15
  // only. A range thinner than one texel has no room for that, so its middle is used throughout.
  if (high - low >= 1.0) {
    axis.low = low + 0.5;
    axis.high = high - 0.5;
  } else {
    axis.low = axis.high = (low + high) * 0.5;
  }
  axis.firstTexel = static_cast<int>(std::floor(low));
  axis.lastTexel = std::max(axis.firstTexel, static_cast<int>(std::ceil(high)) - 1);
  return true;
}

// The clear colour as the frame holds it while drawing: premultiplied.
void premultipliedClear(const DrawList& list, std::uint8_t clear[4]) {
  const float clearAlpha = unit(list.clear.a);
  clear[0] = byte255(list.clear.r * clearAlpha);
  clear[1] = byte255(list.clear.g * clearAlpha);
  clear[2] = byte255(list.clear.b * clearAlpha);
  clear[3] = byte255(clearAlpha);
}

// From premultiplied back to straight alpha, for the pixels [begin, end).
void straighten(std::uint8_t* begin, std::uint8_t* end) {
  for (std::uint8_t* pixel = begin; pixel < end; pixel += 4) {
    const std::uint32_t a = pixel[3];
    if (a == 255) {
      continue;
    }
    // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The limit of
    // 255 catches a colour that exceeds its alpha, and alpha 0 gives black without dividing.
    for (int c = 0; c < 3; ++c) {
      pixel[c] = a == 0 ? 0
                        : static_cast<std::uint8_t>(
                              std::min<std::uint32_t>(255, (pixel[c] * 255u + a / 2) / a));
    }
  }
}

// The largest band of opaque texels grown row by row from the picture's middle (a card's face
// less its rounded corners; all of an opaque picture); empty when the middle is not opaque.
PixelRect largestOpaqueBand(const Picture& picture) {
  // The picture must be at least 1x1 with all its pixels present, because the middle texel is read
  // straight away; opaquePixels checks this before it asks.
  const int width = picture.width;
  const int height = picture.height;
  const int middle = width / 2;
  // The opaque run of row y through the middle column, [low, high); false when there is none.
  const auto run = [&](int y, int& low, int& high) {
    const std::uint8_t* row = picture.pixel(0, y);
    if (row[middle * 4 + 3] != 255) {
      return false;
    }
    low = middle;
    while (low > 0 && row[(low - 1) * 4 + 3] == 255) {
      --low;
    }
    high = middle + 1;
    while (high < width && row[high * 4 + 3] == 255) {
      ++high;
    }
    return true;
  };
  PixelRect best;
  int top = height / 2;
  int bottom = top + 1;
  int low = 0;
  int high = 0;
  if (!run(top, low, high)) {
    return best;
  }
  best = {low, top, high - low, 1};
  bool up = true;
  bool downward = true;
  // Each turn adds at most one row above and one below and narrows the columns to those opaque in
  // all rows so far. The area can shrink on the way, so the best is kept apart. If the three
  // middle rows are 10 wide and the outer two 6, the band goes from 3 * 10 = 30 to 5 * 6 = 30 and
  // the first one stays. The runs all include the middle column, so the width cannot reach 0.
  while (up || downward) {
    int a = 0;
    int b = 0;
    if (up) {
      up = top > 0 && run(top - 1, a, b);
      if (up) {
        --top;
        low = std::max(low, a);
        high = std::min(high, b);
      }
    }
    if (downward) {
      downward = bottom < height && run(bottom, a, b);
      if (downward) {
        ++bottom;
        low = std::max(low, a);
        high = std::min(high, b);
      }
    }
    const long long area = static_cast<long long>(high - low) * (bottom - top);
    if (area > static_cast<long long>(best.w) * best.h) {
      best = {low, top, high - low, bottom - top};
    }
  }
  return best;
}

// An empty `outer` contains nothing, so a quad without opaque pixels cannot end the search in
// drawTile.
bool contains(const PixelRect& outer, const PixelRect& inner) {
  return !outer.empty() && outer.x <= inner.x && outer.y <= inner.y &&
         outer.x + outer.w >= inner.x + inner.w && outer.y + outer.h >= inner.y + inner.h;
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w);
  const int y1 = std::min(a.y + a.h, b.y + b.h);
  if (a.empty() || b.empty() || x0 >= x1 || y0 >= y1) {
    return {};
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The up to four strips of `outer` round `hole` (a rectangle inside it): above, below, left,
// right.
template <typename Strip>
void forEachAround(const PixelRect& outer, const PixelRect& hole, Strip strip) {
  // The strips above and below take the full width and the side strips only the hole's height, so
  // they do not overlap; a translucent pixel blended twice would come out too strong. For a 32x32
  // outer with a 16x20 hole at (8, 4), they are 32x4, 32x8, 8x20 and 8x20.
  const int right = outer.x + outer.w;
  const int bottom = outer.y + outer.h;
  const int holeBottom = hole.y + hole.h;
  const int holeRight = hole.x + hole.w;
  for (const PixelRect& part : {PixelRect{outer.x, outer.y, outer.w, hole.y - outer.y},
                                PixelRect{outer.x, holeBottom, outer.w, bottom - holeBottom},
                                PixelRect{outer.x, hole.y, hole.x - outer.x, hole.h},
                                PixelRect{holeRight, hole.y, right - holeRight, hole.h}}) {
    if (!part.empty()) {
      strip(part);
    }
  }
}

}  // namespace

const Picture& SoftwareRenderer::render(const DrawList& list) {
  const int width = std::clamp(list.width, 0, kMaxSide);
  const int height = std::clamp(list.height, 0, kMaxSide);
  if (target.width != width || target.height != height) {
    // The picture object is replaced as a whole, so its version is carried over to keep counting
    // upwards across a change of size.
    const std::uint32_t version = target.version;
    target = Picture("frame", width, height);
    target.version = version;
  }
  ++target.version;

  // The frame is kept premultiplied while drawing.
  std::uint8_t clear[4];
  premultipliedClear(list, clear);
  if (!target.rgba.empty()) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (std::size_t i = 0; i < rowBytes; i += 4) {
      std::memcpy(target.rgba.data() + i, clear, 4);
    }
    for (int y = 1; y < height; ++y) {
      std::memcpy(target.pixel(0, y), target.rgba.data(), rowBytes);
    }
  }

  const PixelRect whole{0, 0, width, height};
  for (const DrawQuad& quad : list.quads) {
    if (quad.picture) {
      drawPicture(quad, whole);
    } else {
      drawSolid(quad, whole);
    }
  }

  // Source-over never lowers alpha, so an opaque clear leaves nothing to undo.
  if (clear[3] < 255) {
    straighten(target.rgba.data(), target.rgba.data() + target.rgba.size());
  }
  return target;
}

const Picture& SoftwareRenderer::redraw(const DrawList& list, std::span<const PixelRect> changed,
                                        std::vector<PixelRect>& drawn) {
  drawn.clear();
  const int width = std::clamp(list.width, 0, kMaxSide);
  const int height = std::clamp(list.height, 0, kMaxSide);
  const auto whole = [&]() -> const Picture& {
    render(list);
    if (width > 0 && height > 0) {
      drawn.push_back({0, 0, width, height});
    }
    return target;
  };
  // Drawing by tile relies on the old pixels outside the marked tiles. A frame that has another
  // size, no pixels or version 0 offers none to keep, so it is rendered whole.
  if (target.width != width || target.height != height || target.rgba.empty() ||
      target.version == 0) {
    return whole();
  }
  // Rounded up so that a partial tile at the edge counts: a width of 100 gives 131 / 32 = 4 tiles,
  // the last one 4 pixels wide.
  const int across = (width + kTile - 1) / kTile;
  const int down = (height + kTile - 1) / kTile;
  tiles.assign(static_cast<std::size_t>(across) * static_cast<std::size_t>(down), 0);
  std::size_t marked = 0;
  for (const PixelRect& rect : changed) {
    const int x0 = std::max(rect.x, 0);
    const int y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.w, width);
    const int y1 = std::min(rect.y + rect.h, height);
    if (x0 >= x1 || y0 >= y1) {
      continue;
    }
    // The bounds are exclusive, hence the - 1: a rectangle over rows 0 to 32 marks the first tile
    // row only. A tile under several rectangles is counted once, which keeps the share computed
    // below right.
    for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty) {
      for (int tx = x0 / kTile; tx <= (x1 - 1) / kTile; ++tx) {
        std::uint8_t& tile = tiles[static_cast<std::size_t>(ty) * across + tx];
        marked += tile == 0 ? 1 : 0;
        tile = 1;
      }
    }
  }
  // With nothing marked, the frame and its version stay as they are and `drawn` stays empty.
  if (marked == 0) {
    return target;
  }
  // Most of the frame: drawing it whole costs less than tile by tile.
  if (marked * 4 > tiles.size() * 3) {
    return whole();
  }
  ++target.version;
  // Raised before the quads are examined, because opaqueTexels stamps its entries with this number
  // and those with an older stamp are erased after the tiles are drawn.
  ++redraws;
  premultipliedClear(list, clearPixel);
  const std::size_t count = list.quads.size();
  touched.resize(count);
  opaque.resize(count);
  // Cleared together with columnPool, since these entries hold offsets into it.
  quadColumns.assign(count, {});
  columnPool.clear();
  quadBackground.assign(count, -1);
  for (Background& kept : backgrounds) {
    kept.used = false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    touched[i] = touchedPixels(list.quads[i].dest, width, height);
    opaque[i] = touched[i].empty() ? PixelRect{} : opaquePixels(list.quads[i]);
    // An opaque picture under half the frame or more.
    if (list.quads[i].picture != nullptr && static_cast<long long>(opaque[i].w) * opaque[i].h * 2 >=
                                                static_cast<long long>(width) * height) {
      quadBackground[i] = backgroundFor(list.quads[i], opaque[i]);
    }
  }
  for (int ty = 0; ty < down; ++ty) {
    for (int tx = 0; tx < across; ++tx) {
      if (tiles[static_cast<std::size_t>(ty) * across + tx] == 0) {
        continue;
      }
      const int x = tx * kTile;
      const int y = ty * kTile;
      drawTile(list, {x, y, std::min(kTile, width - x), std::min(kTile, height - y)});
    }
  }
  // Both clean-ups wait until the tiles are done: quadBackground holds indices into `backgrounds`,
  // and erasing earlier would shift them. Dropping bands not used in this redraw also lets go of
  // the pointers to pictures that are no longer drawn.
  std::erase_if(opaqueByPicture, [&](const auto& entry) { return entry.second.frame != redraws; });
  std::erase_if(backgrounds, [](const Background& kept) { return !kept.used; });

  // Runs of tiles along each row, joined with the run of the same columns just above.
  for (int ty = 0; ty < down; ++ty) {
    const int y = ty * kTile;
    const int h = std::min(kTile, height - y);
    for (int tx = 0; tx < across;) {
      if (tiles[static_cast<std::size_t>(ty) * across + tx] == 0) {
        ++tx;
        continue;
      }
      int end = tx;
      while (end < across && tiles[static_cast<std::size_t>(ty) * across + end] != 0) {
        ++end;
      }
      const int x = tx * kTile;
      const int w = std::min(end * kTile, width) - x;
      // Only a rectangle with the same left edge and width that ends exactly at this row is
      // extended. Tiles 1 and 2 marked in rows 0 and 1 thus give one 64x64 rectangle at x = 32.
      const auto above = std::find_if(drawn.begin(), drawn.end(), [&](const PixelRect& r) {
        return r.x == x && r.w == w && r.y + r.h == y;
      });
      if (above != drawn.end()) {
        above->h += h;
      } else {
        drawn.push_back({x, y, w, h});
      }
      tx = end;
    }
  }
  return target;
}

void SoftwareRenderer::drawTile(const DrawList& list, const PixelRect& tile) {
  const std::size_t count = list.quads.size();
  std::size_t first = count;
  // Searches from the top quad down for one that paints the whole tile opaque. With five quads of
  // which index 3 covers it, the loop stops at first = 4 and the step back below makes it 3. If
  // none does, `first` reaches 0 and the tile starts from the clear colour.
  while (first > 0 && !contains(opaque[first - 1], tile)) {
    --first;
  }
  if (first == 0) {
    for (int y = tile.y; y < tile.y + tile.h; ++y) {
      std::uint8_t* pixel = target.pixel(tile.x, y);
      for (int x = 0; x < tile.w; ++x, pixel += 4) {
        std::memcpy(pixel, clearPixel, 4);
      }
    }
  } else {
    --first;
  }
  here.clear();
  for (std::size_t i = first; i < count; ++i) {
    if (!intersection(touched[i], tile).empty()) {
      here.push_back(static_cast<std::uint32_t>(i));
    }
  }
  for (std::size_t k = 0; k < here.size(); ++k) {
    const std::size_t i = here[k];
    const PixelRect clip = intersection(touched[i], tile);
    // A quad above that paints part of it opaque hides that part (a stack of cards shows only the
    // top one's face and every card's rounded edge).
    PixelRect hidden;
    long long hiddenArea = 0;
    // Only the largest single covered rectangle is left out, not the union of several. Other
    // covered parts are drawn and then painted over, which costs time but does not change the
    // result.
    for (std::size_t above = k + 1; above < here.size(); ++above) {
      const PixelRect covered = intersection(opaque[here[above]], clip);
      const long long area = static_cast<long long>(covered.w) * covered.h;
      if (!covered.empty() && area > hiddenArea) {
        hidden = covered;
        hiddenArea = area;
      }
    }
    // Pixels skipped here may still hold the previous frame until a later quad in `here` stores
    // its opaque pixels over them.
    if (hidden == clip) {
      continue;
    }
    if (hidden.empty()) {
      drawQuadIn(list.quads[i], i, clip);
      continue;
    }
    forEachAround(clip, hidden,
                  [&](const PixelRect& strip) { drawQuadIn(list.quads[i], i, strip); });
  }
  // Done for this tile alone, as the tiles around it already hold straight alpha and converting
  // them a second time would brighten their colours.
  if (clearPixel[3] < 255) {
    for (int y = tile.y; y < tile.y + tile.h; ++y) {
      straighten(target.pixel(tile.x, y), target.pixel(tile.x, y) + tile.w * 4);
    }
  }
}

// Pixels of a kept background are copied; the rest goes through normal drawing. `index` must be
// the quad's place in the list, since it selects the background and the shared column table.
void SoftwareRenderer::drawQuadIn(const DrawQuad& quad, std::size_t index, const PixelRect& clip) {
  if (!quad.picture) {
    drawSolid(quad, clip);
    return;
  }
  if (quadBackground[index] < 0) {
    drawPicture(quad, clip, &quadColumns[index]);
    return;
  }
  // The kept pixels where they are opaque; the quad's own edges drawn round them.
  const Background& kept = backgrounds[static_cast<std::size_t>(quadBackground[index])];
  const PixelRect copied = intersection(clip, kept.opaque);
  if (copied.empty()) {
    drawPicture(quad, clip, &quadColumns[index]);
    return;
  }
  for (int y = copied.y; y < copied.y + copied.h; ++y) {
    std::memcpy(target.pixel(copied.x, y), kept.pixels.pixel(copied.x, y),
                static_cast<std::size_t>(copied.w) * 4);
  }
  forEachAround(clip, copied,
                [&](const PixelRect& strip) { drawPicture(quad, strip, &quadColumns[index]); });
}

int SoftwareRenderer::backgroundFor(const DrawQuad& quad, const PixelRect& opaque) {
  const Picture& picture = *quad.picture;
  for (std::size_t i = 0; i < backgrounds.size(); ++i) {
    Background& kept = backgrounds[i];
    const DrawQuad& q = kept.quad;
    // The key takes in what decides the stored pixels: picture and version, source, destination,
    // colour, opaque area and frame size. A picture changed in place is noticed only through its
    // version.
    if (q.picture == quad.picture && q.source == quad.source && q.dest == quad.dest &&
        q.color == quad.color && kept.version == picture.version && kept.opaque == opaque &&
        kept.pixels.width == target.width && kept.pixels.height == target.height) {
      kept.used = true;
      return static_cast<int>(i);
    }
  }
  // Few are kept: each holds a frame's pixels.
  constexpr std::size_t kMostBackgrounds = 2;
  // Entries that are no longer used still count here because they are erased at the end of the
  // redraw. A new background may therefore be sampled directly in one redraw and be kept from the
  // next.
  if (backgrounds.size() >= kMostBackgrounds) {
    return -1;
  }
  Background& made = backgrounds.emplace_back();
  made.quad = quad;
  made.version = picture.version;
  made.opaque = opaque;
  made.used = true;
  made.pixels = Picture("background", target.width, target.height);
  // Drawn where its pixels are opaque, every one of them is stored whatever lay beneath.
  std::swap(target, made.pixels);
  drawPicture(quad, opaque);
  std::swap(target, made.pixels);
  return static_cast<int>(backgrounds.size() - 1);
}

const PixelRect& SoftwareRenderer::opaqueTexels(const Picture& picture) {
  const auto [at, added] = opaqueByPicture.try_emplace(&picture);
  OpaqueTexels& known = at->second;
  // The scan over the texels is repeated only when the version or the size differs from what was
  // stored.
  if (added || known.version != picture.version || known.width != picture.width ||
      known.height != picture.height) {
    known.version = picture.version;
    known.width = picture.width;
    known.height = picture.height;
    known.rect = largestOpaqueBand(picture);
  }
  known.frame = redraws;
  return known.rect;
}

PixelRect SoftwareRenderer::opaquePixels(const DrawQuad& quad) {
  // The same rounding as in the drawing code decides this: an alpha of 0.999 gives 255.74, rounds
  // to 256 and counts as opaque in both places.
  if (fixed256(quad.color.a) != 256) {
    return {};
  }
  // The pixels the destination covers whole.
  const RectF& dest = quad.dest;
  // Rounded inwards, unlike in footprint, because a partly covered border pixel lets the layers
  // beneath show: edges 2.25 and 5.75 leave pixels 3 and 4.
  const int x0 = std::max(static_cast<int>(std::ceil(dest.x)), 0);
  const int y0 = std::max(static_cast<int>(std::ceil(dest.y)), 0);
  const int x1 = std::min(static_cast<int>(std::floor(dest.x + dest.w)), target.width);
  const int y1 = std::min(static_cast<int>(std::floor(dest.y + dest.h)), target.height);
  if (x0 >= x1 || y0 >= y1) {
    return {};
  }
  if (quad.picture == nullptr) {
    return {x0, y0, x1 - x0, y1 - y0};
  }
  const Picture& picture = *quad.picture;
  // A picture that drawPicture refuses must not count as opaque, or the quads beneath it would be
  // left out with nothing painted over them. The failed axes below return empty for the same
  // reason.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() <
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
    return {};
  }
  const PixelRect& texels = opaqueTexels(picture);
  Axis across;
  Axis down;
  if (texels.empty() ||
      !makeAxis(quad.source.x, quad.source.w, dest.x, dest.w, picture.width, across) ||
      !makeAxis(quad.source.y, quad.source.h, dest.y, dest.h, picture.height, down)) {
    return {};
  }
  // Where every texel sampled (both neighbours of the bilinear pair) is opaque.
  const auto span = [](const Axis& axis, int from, int to, int firstTexel, int endTexel, int& low,
                       int& high) {
    const auto sampled = [&](int pixel, bool next) {
      int texel = 0;
      int after = 0;
      std::uint32_t weight = 0;
      axis.sample(pixel, texel, after, weight);
      return next ? after : texel;
    };
    // The samples rise with the pixel: the first pixel past each bound, by halving.
    const auto firstWhere = [&](int a, int b, auto holds) {
      // Finds the first pixel in [a, b) for which the test holds, or b when there is none. It
      // needs a test that stays true once it is true; positive source and destination sizes see to
      // that.
      while (a < b) {
        const int middle = a + (b - a) / 2;
        if (holds(middle)) {
          b = middle;
        } else {
          a = middle + 1;
        }
      }
      return a;
    };
    // The lower bound tests the first texel of the pair and the upper bound the second. The second
    // counts even at weight 0, so the result may be a pixel too small but not too large.
    low = firstWhere(from, to, [&](int p) { return sampled(p, false) >= firstTexel; });
    high = firstWhere(low, to, [&](int p) { return sampled(p, true) >= endTexel; });
  };
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  span(across, x0, x1, texels.x, texels.x + texels.w, left, right);
  span(down, y0, y1, texels.y, texels.y + texels.h, top, bottom);
  if (left >= right || top >= bottom) {
    return {};
  }
  return {left, top, right - left, bottom - top};
}

void SoftwareRenderer::drawSolid(const DrawQuad& quad, const PixelRect& clip) {
  Footprint area;
  if (!footprint(quad.dest, clip, area)) {
    return;
  }
  const std::uint32_t opacity = fixed256(quad.color.a);
  if (opacity == 0) {
    return;
  }
  const float red = unit(quad.color.r) * 255.0f;
  const float green = unit(quad.color.g) * 255.0f;
  const float blue = unit(quad.color.b) * 255.0f;
  // Premultiplied source for a pixel covered `alpha` / 256.
  const auto source = [&](std::uint32_t alpha) {
    const float share = static_cast<float>(alpha) / 256.0f;
    const auto channel = [&](float value) {
      return static_cast<WidePixel>(std::lround(value * share));
    };
    // Sixteen bits a channel, in the order red, blue, green, alpha from the lowest bits up. At
    // alpha 128 a full channel becomes 127.5 and rounds to 128.
    return channel(red) | (channel(blue) << 16) | (channel(green) << 32) | (channel(255.0f) << 48);
  };
  for (int y = area.y0; y < area.y1; ++y) {
    // Multiplies two fractions of 256 and rounds: opacity 128 with coverage 192 gives (24576 +
    // 128) >> 8 = 96.
    const std::uint32_t rowAlpha = (opacity * edgeCoverage(y, area.top, area.bottom) + 128) >> 8;
    if (rowAlpha == 0) {
      continue;
    }
    std::uint8_t* row = target.pixel(0, y);
    // The end pixels may be partly covered; the ones between are covered fully.
    for (int x : {area.x0, area.x1 - 1}) {
      const std::uint32_t alpha = (rowAlpha * edgeCoverage(x, area.left, area.right) + 128) >> 8;
      if (alpha != 0) {
        blendPixel(row + static_cast<std::ptrdiff_t>(x) * 4, source(alpha));
      }
      // In an area one column wide both ends are the same pixel, which must be blended only once.
      // The inner range below is then empty, as it is for two columns.
      if (area.x1 - area.x0 == 1) {
        break;
      }
    }
    const WidePixel inner = source(rowAlpha);
    std::uint8_t* begin = row + static_cast<std::ptrdiff_t>(area.x0 + 1) * 4;
    std::uint8_t* end = row + static_cast<std::ptrdiff_t>(area.x1 - 1) * 4;
    // A fully opaque source replaces what is there, so it is stored without blending. That takes a
    // rowAlpha of 256, since 255 already gives an alpha of 254.
    if (wideAlpha(inner) == 255) {
      const std::uint32_t packed = narrow(inner);
      for (std::uint8_t* pixel = begin; pixel < end; pixel += 4) {
        storePixel(pixel, packed);
      }
      continue;
    }
    for (std::uint8_t* pixel = begin; pixel < end; pixel += 4) {
      blendPixel(pixel, inner);
    }
  }
}

void SoftwareRenderer::drawPicture(const DrawQuad& quad, const PixelRect& clip,
                                   SharedColumns* shared) {
  const Picture& picture = *quad.picture;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() <
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
    return;
  }
  Footprint area;
  // This has to come before makeAxis, as it guarantees the positive destination sizes that are
  // divided by there.
  if (!footprint(quad.dest, clip, area)) {
    return;
  }
  Axis across;
  Axis down;
  if (!makeAxis(quad.source.x, quad.source.w, quad.dest.x, quad.dest.w, picture.width, across) ||
      !makeAxis(quad.source.y, quad.source.h, quad.dest.y, quad.dest.h, picture.height, down)) {
    return;
  }
  const std::uint32_t opacity = fixed256(quad.color.a);
  if (opacity == 0) {
    return;
  }

  // The columns from `from` to `to` into `out`; true when each samples one texel.
  const auto makeColumns = [&](int from, int to, PictureColumn* out) {
    bool exact = true;
    for (int x = from; x < to; ++x) {
      PictureColumn& column = out[x - from];
      int first = 0;
      int next = 0;
      std::uint32_t weight = 0;
      across.sample(x, first, next, weight);
      // Byte offsets into a row of texels, four bytes each. The weights are repeated per channel,
      // the first four for the left texel and the last four for the right, and each such pair adds
      // up to 256.
      column.left = static_cast<std::uint32_t>(first) * 4;
      column.right = static_cast<std::uint32_t>(next) * 4;
      for (int c = 0; c < 4; ++c) {
        column.weights[c] = static_cast<std::uint16_t>(256 - weight);
        column.weights[c + 4] = static_cast<std::uint16_t>(weight);
      }
      column.alpha = (opacity * edgeCoverage(x, area.left, area.right) + 128) >> 8;
      exact = exact && weight == 0;
    }
    return exact;
  };
  PictureRow row;
  bool exactColumns = true;
  if (shared != nullptr) {
    // A column depends on its x alone, so one table serves every tile the quad is drawn in. A
    // column drawn by the bilinear loop with weights 256 and 0 gives what the exact loop does.
    if (!shared->made) {
      // Measured against the whole frame rather than `clip`, because later tiles read the same
      // table. The result needs no check: the clip lies inside the frame and has already given a
      // footprint.
      Footprint whole;
      footprint(quad.dest, {0, 0, target.width, target.height}, whole);
      shared->x0 = whole.x0;
      // An offset is stored instead of a pointer because columnPool grows as further quads add
      // their columns, and growing can move its contents.
      shared->offset = columnPool.size();
      columnPool.resize(shared->offset + static_cast<std::size_t>(whole.x1 - whole.x0));
      shared->exact = makeColumns(whole.x0, whole.x1, columnPool.data() + shared->offset);
      shared->made = true;
    }
    row.columns = columnPool.data() + shared->offset + (area.x0 - shared->x0);
    exactColumns = shared->exact;
  } else {
    columns.resize(static_cast<std::size_t>(area.x1 - area.x0));
    exactColumns = makeColumns(area.x0, area.x1, columns.data());
    row.columns = columns.data();
  }
  row.count = static_cast<std::size_t>(area.x1 - area.x0);
  row.colour[0] = fixed256(quad.color.r);
  row.colour[1] = fixed256(quad.color.g);
  row.colour[2] = fixed256(quad.color.b);
  // The values lie in 0..256 and only 256 itself has bit 8 set, so the combined bits equal 256
  // exactly when all three channels are left unchanged.
  row.tinted = (row.colour[0] & row.colour[1] & row.colour[2]) != 256;
  for (int y = area.y0; y < area.y1; ++y) {
    row.cover = edgeCoverage(y, area.top, area.bottom);
    if (row.cover == 0) {
      continue;
    }
    int first = 0;
    int next = 0;
    down.sample(y, first, next, row.lowerWeight);
    row.upperWeight = 256 - row.lowerWeight;
    row.upper = picture.pixel(0, first);
    row.lower = picture.pixel(0, next);
    // One texel per pixel suffices only when neither direction mixes two. The frame pointer below
    // starts at area.x0, the same column as row.columns, and the two must stay in step.
    row.exact = exactColumns && row.lowerWeight == 0;
    row.frame = target.pixel(area.x0, y);
    drawPictureRow(row);
  }
}

}  // namespace platform

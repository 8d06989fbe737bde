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

bool footprint(const RectF& dest, int width, int height, Footprint& out) {
  if (!(dest.w > 0.0f) || !(dest.h > 0.0f) || !std::isfinite(dest.x) || !std::isfinite(dest.y) ||
      !std::isfinite(dest.w) || !std::isfinite(dest.h)) {
    return false;
  }
  out.left = dest.x;
  out.top = dest.y;
  out.right = dest.x + dest.w;
  out.bottom = dest.y + dest.h;
  const float left = std::max(out.left, 0.0f);
  const float top = std::max(out.top, 0.0f);
  const float right = std::min(out.right, static_cast<float>(width));
  const float bottom = std::min(out.bottom, static_cast<float>(height));
  if (!(left < right) || !(top < bottom)) {
    return false;
  }
  out.x0 = static_cast<int>(std::floor(left));
  out.y0 = static_cast<int>(std::floor(top));
  out.x1 = static_cast<int>(std::ceil(right));
  out.y1 = static_cast<int>(std::ceil(bottom));
  return true;
}

// How much of pixel [i, i + 1) lies in [low, high), 0..256.
std::uint32_t edgeCoverage(int i, float low, float high) {
  const float inside =
      std::min(static_cast<float>(i) + 1.0f, high) - std::max(static_cast<float>(i), low);
  return fixed256(inside);
}

// Maps frame pixel centres into the source rectangle, clamped to the centres of its border
// texels, and splits the texel position into a texel index and an 8-bit weight of the next one.
struct Axis {
  double start = 0.0;
  double step = 0.0;
  double destStart = 0.0;
  double low = 0.0;
  double high = 0.0;
  int firstTexel = 0;
  int lastTexel = 0;

  void sample(int pixel, int& texel, int& next, std::uint32_t& weight) const {
    double position = start + (static_cast<double>(pixel) + 0.5 - destStart) * step;
    position = std::clamp(position, low, high) - 0.5;
    texel = std::clamp(static_cast<int>(std::floor(position)), firstTexel, lastTexel);
    next = std::min(texel + 1, lastTexel);
    const double fraction = std::clamp(position - static_cast<double>(texel), 0.0, 1.0);
    weight = static_cast<std::uint32_t>(std::lround(fraction * 256.0));
    if (weight >= 256 || next == texel) {
      texel = weight >= 256 ? next : texel;
      weight = 0;
    }
  }
};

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

}  // namespace

const Picture& SoftwareRenderer::render(const DrawList& list) {
  const int width = std::clamp(list.width, 0, kMaxSide);
  const int height = std::clamp(list.height, 0, kMaxSide);
  if (target.width != width || target.height != height) {
    const std::uint32_t version = target.version;
    target = Picture("frame", width, height);
    target.version = version;
  }
  ++target.version;

  // The frame is kept premultiplied while drawing.
  const float clearAlpha = unit(list.clear.a);
  const std::uint8_t clear[4] = {byte255(list.clear.r * clearAlpha),
                                 byte255(list.clear.g * clearAlpha),
                                 byte255(list.clear.b * clearAlpha), byte255(clearAlpha)};
  if (!target.rgba.empty()) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (std::size_t i = 0; i < rowBytes; i += 4) {
      std::memcpy(target.rgba.data() + i, clear, 4);
    }
    for (int y = 1; y < height; ++y) {
      std::memcpy(target.pixel(0, y), target.rgba.data(), rowBytes);
    }
  }

  for (const DrawQuad& quad : list.quads) {
    if (quad.picture) {
      drawPicture(quad);
    } else {
      drawSolid(quad);
    }
  }

  // Source-over never lowers alpha, so an opaque clear leaves nothing to undo.
  if (clear[3] < 255) {
    for (std::size_t i = 0; i < target.rgba.size(); i += 4) {
      std::uint8_t* pixel = target.rgba.data() + i;
      const std::uint32_t a = pixel[3];
      if (a == 255) {
        continue;
      }
      for (int c = 0; c < 3; ++c) {
        pixel[c] = a == 0 ? 0
                          : static_cast<std::uint8_t>(
                                std::min<std::uint32_t>(255, (pixel[c] * 255u + a / 2) / a));
      }
    }
  }
  return target;
}

void SoftwareRenderer::drawSolid(const DrawQuad& quad) {
  Footprint area;
  if (!footprint(quad.dest, target.width, target.height, area)) {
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
    return channel(red) | (channel(blue) << 16) | (channel(green) << 32) | (channel(255.0f) << 48);
  };
  for (int y = area.y0; y < area.y1; ++y) {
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
      if (area.x1 - area.x0 == 1) {
        break;
      }
    }
    const WidePixel inner = source(rowAlpha);
    std::uint8_t* begin = row + static_cast<std::ptrdiff_t>(area.x0 + 1) * 4;
    std::uint8_t* end = row + static_cast<std::ptrdiff_t>(area.x1 - 1) * 4;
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

void SoftwareRenderer::drawPicture(const DrawQuad& quad) {
  const Picture& picture = *quad.picture;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() <
          static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
    return;
  }
  Footprint area;
  if (!footprint(quad.dest, target.width, target.height, area)) {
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

  columns.resize(static_cast<std::size_t>(area.x1 - area.x0));
  bool exactColumns = true;
  for (int x = area.x0; x < area.x1; ++x) {
    PictureColumn& column = columns[static_cast<std::size_t>(x - area.x0)];
    int first = 0;
    int next = 0;
    std::uint32_t weight = 0;
    across.sample(x, first, next, weight);
    column.left = static_cast<std::uint32_t>(first) * 4;
    column.right = static_cast<std::uint32_t>(next) * 4;
    for (int c = 0; c < 4; ++c) {
      column.weights[c] = static_cast<std::uint16_t>(256 - weight);
      column.weights[c + 4] = static_cast<std::uint16_t>(weight);
    }
    column.alpha = (opacity * edgeCoverage(x, area.left, area.right) + 128) >> 8;
    exactColumns = exactColumns && weight == 0;
  }

  PictureRow row;
  row.columns = columns.data();
  row.count = columns.size();
  row.colour[0] = fixed256(quad.color.r);
  row.colour[1] = fixed256(quad.color.g);
  row.colour[2] = fixed256(quad.color.b);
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
    row.exact = exactColumns && row.lowerWeight == 0;
    row.frame = target.pixel(area.x0, y);
    drawPictureRow(row);
  }
}

}  // namespace platform

/*
 * Packs glyph coverage into one square picture by shelves, which are rows stacked from the top and
 * filled from left to right. An insert looks for a place on the shelves, doubles the picture while
 * there is none, then writes the coverage into the alpha channel. Growing keeps shelves and texels
 * where they are, so cells handed out earlier stay right; clearing drops the shelves, and old
 * cells then no longer describe their glyphs.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

Picture blankAtlas(int side) {
  Picture picture("glyph atlas", side, side);
  // White everywhere; only alpha carries the glyphs.
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
    picture.rgba[i] = 255;
    picture.rgba[i + 1] = 255;
    picture.rgba[i + 2] = 255;
  }
  return picture;
}

}  // namespace

GlyphAtlas::GlyphAtlas() : pixels(blankAtlas(kInitialSide)) {}

std::optional<AtlasCell> GlyphAtlas::insert(int width, int height,
                                            std::span<const std::uint8_t> coverage) {
  if (width <= 0 || height <= 0 ||
      coverage.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return std::nullopt;
  }
  // A 10 x 12 glyph takes a 12 x 14 cell. The returned cell includes the border, and the coverage
  // starts one texel inside it.
  const int cellWidth = width + 2 * kBorder;
  const int cellHeight = height + 2 * kBorder;
  if (cellWidth > kMaxSide || cellHeight > kMaxSide) {
    return std::nullopt;
  }
  std::optional<AtlasCell> cell = place(cellWidth, cellHeight);
  while (!cell && grow()) {
    cell = place(cellWidth, cellHeight);
  }
  if (!cell) {
    return std::nullopt;
  }
  // Border texels are not written; they rely on alpha being zero in unused space.
  for (int row = 0; row < height; ++row) {
    std::uint8_t* target = pixels.pixel(cell->x + kBorder, cell->y + kBorder + row);
    const std::uint8_t* source = coverage.data() + static_cast<std::size_t>(row) * width;
    for (int column = 0; column < width; ++column) {
      target[column * 4 + 3] = source[column];
    }
  }
  ++pixels.version;
  return cell;
}

void GlyphAtlas::clear() {
  for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) {
    pixels.rgba[i] = 0;
  }
  shelves.clear();
  shelvesBottom = 0;
  ++pixels.version;
}

std::optional<AtlasCell> GlyphAtlas::place(int width, int height) {
  // Best fit among shelves tall enough, but not so tall that a small glyph wastes a big row.
  Shelf* best = nullptr;
  for (Shelf& shelf : shelves) {
    // A cell 12 high accepts shelves from 12 to 20 high (12 + 6 + 2), and the lowest of those with
    // room wins.
    if (shelf.height >= height && shelf.height <= height + height / 2 + 2 &&
        shelf.used + width <= pixels.width && (!best || shelf.height < best->height)) {
      best = &shelf;
    }
  }
  if (!best) {
    if (shelvesBottom + height > pixels.height || width > pixels.width) {
      return std::nullopt;
    }
    shelves.push_back({shelvesBottom, height, 0});
    shelvesBottom += height;
    best = &shelves.back();
  }
  AtlasCell cell{best->used, best->y, width, height};
  best->used += width;
  return cell;
}

bool GlyphAtlas::grow() {
  if (pixels.width >= kMaxSide) {
    return false;
  }
  const int side = std::min(pixels.width * 2, kMaxSide);
  Picture larger = blankAtlas(side);
  const auto rowBytes = static_cast<std::size_t>(pixels.width) * 4;
  for (int row = 0; row < pixels.height; ++row) {
    std::memcpy(larger.pixel(0, row), pixels.pixel(0, row), rowBytes);
  }
  // Continues the old count, so the version still moves forward when the picture is replaced.
  larger.version = pixels.version + 1;
  // Assign into the same object: quads and texture caches hold its address.
  pixels = std::move(larger);
  return true;
}

}  // namespace platform

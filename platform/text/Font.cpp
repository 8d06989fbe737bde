/*
 * Reads a TrueType face through stb_truetype and gives its measures in pixels. The constructor
 * parses the bytes once and keeps the result only when its checks have passed; otherwise face
 * stays null and the queries answer zero or an empty result. Lengths come in font units and are
 * scaled by pixelSize / unitsPerEm.
 */
#include "platform/text/Font.h"

#include <stb/stb_truetype.h>

namespace platform {

struct Font::Face {
  stbtt_fontinfo info{};
  float unitsPerEm = 0.0f;
};

Font::Font(std::span<const std::uint8_t> ttf) {
  // stb_truetype is handed a bare pointer with no length, so too short a span has to be turned
  // away before the first call.
  if (ttf.size() < 12) {
    return;
  }
  const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  if (offset < 0) {
    return;
  }
  auto candidate = std::make_unique<Face>();
  if (stbtt_InitFont(&candidate->info, ttf.data(), offset) == 0) {
    return;
  }
  // ScaleForMappingEmToPixels(1) is 1 / unitsPerEm.
  const float perUnit = stbtt_ScaleForMappingEmToPixels(&candidate->info, 1.0f);
  if (!(perUnit > 0.0f)) {
    return;
  }
  candidate->unitsPerEm = 1.0f / perUnit;
  face = std::move(candidate);
}

// Defined here, where Face is complete, because unique_ptr needs the whole type to delete it.
Font::~Font() = default;

bool Font::valid() const { return face != nullptr; }

FontMetrics Font::metrics(float pixelSize) const {
  if (!face) {
    return {};
  }
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
  const float scale = pixelSize / face->unitsPerEm;
  return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
          static_cast<float>(lineGap) * scale};
}

int Font::glyphIndex(char32_t codepoint) const {
  if (!face) {
    return 0;
  }
  return stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint));
}

float Font::advance(int glyph, float pixelSize) const {
  if (!face) {
    return 0.0f;
  }
  int advanceWidth = 0;
  int leftBearing = 0;
  stbtt_GetGlyphHMetrics(&face->info, glyph, &advanceWidth, &leftBearing);
  // With 2048 units per em, an advance of 1024 units at 16 pixels gives 1024 * 16 / 2048 = 8
  // pixels.
  return static_cast<float>(advanceWidth) * pixelSize / face->unitsPerEm;
}

float Font::kerning(int left, int right, float pixelSize) const {
  if (!face) {
    return 0.0f;
  }
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&face->info, left, right)) * pixelSize /
         face->unitsPerEm;
}

GlyphBitmap Font::rasterise(int glyph, float pixelSize) const {
  GlyphBitmap bitmap;
  if (!face) {
    return bitmap;
  }
  const float scale = pixelSize / face->unitsPerEm;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  stbtt_GetGlyphBitmapBox(&face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  // A glyph without ink, such as a space, has an empty box. The bitmap then keeps its zero size,
  // which TextRenderer::glyph takes to mean that no cell is needed.
  if (x1 <= x0 || y1 <= y0) {
    return bitmap;
  }
  bitmap.width = x1 - x0;
  bitmap.height = y1 - y0;
  bitmap.offsetX = x0;
  bitmap.offsetY = y0;
  bitmap.coverage.assign(
      static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height), 0);
  stbtt_MakeGlyphBitmap(&face->info, bitmap.coverage.data(), bitmap.width, bitmap.height,
                        bitmap.width, scale, scale, glyph);
  return bitmap;
}

}  // namespace platform

/*
 * Resolves a face, an integer size and a code point to a glyph, rasterising it into the shared
 * atlas on a miss and answering repeats from the cache. Cached glyphs hold atlas cells, so cache
 * and atlas are cleared together, and the clear count tells holders of quads to rebuild them.
 */
#include "platform/text/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/text/FontData.h"

namespace platform {

namespace {

std::uint64_t cacheKey(FontFace face, int rasterSize, char32_t codepoint) {
  // The size starts at bit 32 and kMaxRasterSize (512) reaches bit 41, so it cannot run into the
  // code point or the bold flag at bit 52.
  return (static_cast<std::uint64_t>(face == FontFace::Bold) << 52) |
         (static_cast<std::uint64_t>(rasterSize) << 32) | static_cast<std::uint64_t>(codepoint);
}

}  // namespace

TextRenderer::TextRenderer() : regular(fontRegular()), bold(fontBold()) {}

int TextRenderer::rasterSize(float pixelSize) {
  // Written as a negation so that NaN, which fails the comparison, also gives 0.
  if (!(pixelSize > 0.0f) || !std::isfinite(pixelSize)) {
    return 0;
  }
  if (pixelSize <= static_cast<float>(kMinRasterSize)) {
    return kMinRasterSize;
  }
  if (pixelSize >= static_cast<float>(kMaxRasterSize)) {
    return kMaxRasterSize;
  }
  return static_cast<int>(std::lround(pixelSize));
}

const Font& TextRenderer::font(FontFace face) const {
  return face == FontFace::Bold ? bold : regular;
}

Glyph TextRenderer::glyph(FontFace face, int size, char32_t codepoint, bool mayClearAtlas) {
  const std::uint64_t key = cacheKey(face, size, codepoint);
  if (auto found = cache.find(key); found != cache.end()) {
    return found->second;
  }
  const Font& source = font(face);
  const auto pixelSize = static_cast<float>(size);
  Glyph result;
  result.index = source.glyphIndex(codepoint);
  if (result.index == 0 && std::find(missing.begin(), missing.end(), codepoint) == missing.end()) {
    missing.push_back(codepoint);
  }
  result.advance = source.advance(result.index, pixelSize);
  const GlyphBitmap bitmap = source.rasterise(result.index, pixelSize);
  if (bitmap.width > 0 && bitmap.height > 0) {
    std::optional<AtlasCell> cell = glyphs.insert(bitmap.width, bitmap.height, bitmap.coverage);
    if (!cell) {
      if (!mayClearAtlas) {
        // Not cached, so a later call can try the atlas again.
        return result;
      }
      glyphs.clear();
      cache.clear();
      ++clears;
      cell = glyphs.insert(bitmap.width, bitmap.height, bitmap.coverage);
    }
    // Still empty when even the cleared atlas cannot take the bitmap; the glyph is then cached
    // with its advance but no cell.
    if (cell) {
      result.hasCell = true;
      result.cell = *cell;
      result.offsetX = bitmap.offsetX - GlyphAtlas::kBorder;
      result.offsetY = bitmap.offsetY - GlyphAtlas::kBorder;
    }
  }
  cache.emplace(key, result);
  return result;
}

}  // namespace platform

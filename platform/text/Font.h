#pragma once
// One TrueType face, read with stb_truetype: metrics, advances, kerning and glyph bitmaps.
// Sizes are em sizes in pixels, as font sizes are everywhere else.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// Pixels at one size; y up from the baseline, so descent is negative.
struct FontMetrics {
  float ascent = 0.0f;
  float descent = 0.0f;
  float lineGap = 0.0f;

  float lineHeight() const { return ascent - descent + lineGap; }
};

// 8-bit coverage, row-major, top row first. The offset places the bitmap's top-left
// corner relative to the pen on the baseline, y down.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  std::vector<std::uint8_t> coverage;
};

class Font {
 public:
  // The bytes must outlive the font (the embedded faces live for the whole program).
  explicit Font(std::span<const std::uint8_t> ttf);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False when the bytes are not a font; every query then answers zero.
  bool valid() const;

  FontMetrics metrics(float pixelSize) const;
  // 0 is the face's "missing glyph" box.
  int glyphIndex(char32_t codepoint) const;
  float advance(int glyph, float pixelSize) const;
  float kerning(int left, int right, float pixelSize) const;
  GlyphBitmap rasterise(int glyph, float pixelSize) const;

 private:
  struct Face;
  std::unique_ptr<Face> face;
};

}  // namespace platform

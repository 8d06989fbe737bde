#pragma once
// Glyphs of the embedded DejaVu Sans faces, rasterised at the exact (integer) pixel size they
// are shown at and cached in one glyph atlas shared by every label and both renderers.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Picture.h"
#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"

namespace platform {

enum class FontFace { Regular, Bold };

struct Glyph {
  int index = 0;
  // Pixels from this pen position to the next.
  float advance = 0.0f;
  // Whether the glyph has ink in the atlas (a space has none).
  bool hasCell = false;
  AtlasCell cell;
  // The cell's top-left corner relative to the pen on the baseline, y down.
  int offsetX = 0;
  int offsetY = 0;
};

class TextRenderer {
 public:
  // Glyphs are rasterised between these sizes; text outside them is scaled from the nearest.
  static constexpr int kMinRasterSize = 4;
  static constexpr int kMaxRasterSize = 512;

  TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The integer size glyphs for `pixelSize` are rasterised at; 0 for sizes that show nothing.
  static int rasterSize(float pixelSize);

  const Font& font(FontFace face) const;

  // Rasterises on first use. When the atlas is full it is cleared (the generation changes) and
  // the glyph goes into the fresh atlas, unless `mayClearAtlas` is false: then the returned
  // glyph has no cell and shows nothing.
  Glyph glyph(FontFace face, int rasterSize, char32_t codepoint, bool mayClearAtlas = true);

  const Picture& atlas() const { return glyphs.picture(); }
  // Changes when the atlas is cleared: quads made before then point at stale texels, so
  // whoever keeps quads across text layouts (a frame's draw list) builds them again.
  std::uint32_t generation() const { return clears; }
  std::size_t cachedGlyphs() const { return cache.size(); }
  // Code points asked for that the face has no glyph for, each once, in the order first asked:
  // they show the missing-glyph box (the embedded faces hold only the characters the game draws).
  const std::vector<char32_t>& missingGlyphs() const { return missing; }

 private:
  Font regular;
  Font bold;
  GlyphAtlas glyphs;
  std::unordered_map<std::uint64_t, Glyph> cache;
  std::uint32_t clears = 0;
  std::vector<char32_t> missing;
};

}  // namespace platform

#pragma once
// The picture the glyphs of every label are drawn from: white, with coverage in alpha, so
// a quad's colour tints the text. Glyphs are packed on shelves; the picture grows by doubling
// up to kMaxSide and keeps its glyphs in place, since quads address it in texels.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/Picture.h"

namespace platform {

// Texels of one glyph in the atlas, including a transparent border of `GlyphAtlas::kBorder`
// on each side so a scaled glyph fades out instead of ending at its edge coverage.
struct AtlasCell {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class GlyphAtlas {
 public:
  static constexpr int kInitialSide = 256;
  static constexpr int kMaxSide = 2048;
  static constexpr int kBorder = 1;

  GlyphAtlas();

  // Copies `width` x `height` coverage bytes in. Empty when even the largest atlas has no room.
  std::optional<AtlasCell> insert(int width, int height, std::span<const std::uint8_t> coverage);
  // Forgets every glyph; the picture keeps its size.
  void clear();

  // Stays the same object for the atlas's life, so quads can point at it.
  const Picture& picture() const { return pixels; }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
  };

  std::optional<AtlasCell> place(int width, int height);
  bool grow();

  Picture pixels;
  std::vector<Shelf> shelves;
  int shelvesBottom = 0;
};

}  // namespace platform

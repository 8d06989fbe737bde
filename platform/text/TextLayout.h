#pragma once
// Turns a label's UTF-8 text into glyph quads inside a pixel rectangle (top-left origin, y down,
// like DrawQuad::dest). Lines break on "\n"; each line is aligned on its own; the block of lines
// is aligned vertically by the font's ascent, descent and line height. Text that does not fit
// overflows the rectangle rather than being cut.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/TextStyle.h"

namespace platform {

struct TextSize {
  // The widest line's advance width.
  float width = 0.0f;
  // From the first line's ascent to the last line's descent.
  float height = 0.0f;
};

TextSize measureText(const TextRenderer& renderer, std::string_view utf8, float pixelSize,
                     bool bold);

// Appends one quad per visible glyph, all drawn from renderer.atlas().
void layoutText(TextRenderer& renderer, std::string_view utf8, const TextStyle& style, RectF rect,
                std::vector<DrawQuad>& out);

// A label's glyph quads, kept from frame to frame: laid out again only when the text, the style,
// the rectangle, the renderer or its atlas (a cleared atlas moves every glyph) has changed.
class LaidOutText {
 public:
  const std::vector<DrawQuad>& layout(TextRenderer& renderer, std::string_view utf8,
                                      const TextStyle& style, RectF rect);
  // How many times the text was laid out.
  std::size_t layouts() const { return layoutCount; }

 private:
  const TextRenderer* lastRenderer = nullptr;
  std::uint32_t generation = 0;
  std::string text;
  TextStyle lastStyle;
  RectF lastRect;
  std::vector<DrawQuad> quads;
  std::size_t layoutCount = 0;
};

}  // namespace platform

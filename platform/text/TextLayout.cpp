/*
 * Turns UTF-8 text into textured quads that point into the renderer's glyph atlas, and measures
 * text without making quads. Both paths choose a raster size and a scale, split the text into
 * lines of code points, and work in raster units that are scaled at the end. Layout also fetches
 * glyphs, which can clear the atlas partway, so it watches the renderer's generation and lays the
 * text out again if that changed. LaidOutText keeps the last result and reuses it while its inputs
 * and the generation are the same.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/text/Utf8.h"

namespace platform {

namespace {

// What one layout works with: the face, the raster size and how much it is scaled on screen.
struct Setting {
  FontFace face = FontFace::Regular;
  int rasterSize = 0;
  float scale = 1.0f;
};

Setting settingFor(float pixelSize, bool bold) {
  Setting setting;
  setting.face = bold ? FontFace::Bold : FontFace::Regular;
  setting.rasterSize = TextRenderer::rasterSize(pixelSize);
  // Sizes in the raster range are drawn at their rounded size, texel for pixel, so they stay
  // crisp; only sizes beyond it are scaled.
  if (setting.rasterSize > 0 && (pixelSize < static_cast<float>(TextRenderer::kMinRasterSize) ||
                                 pixelSize > static_cast<float>(TextRenderer::kMaxRasterSize))) {
    // Makes rasterSize * scale equal the size asked for.
    setting.scale = pixelSize / static_cast<float>(setting.rasterSize);
  }
  return setting;
}

// The code points of each line of a text. The strings keep their storage from one text to the
// next.
struct Lines {
  std::vector<std::u32string> text;
  std::size_t count = 0;

  const std::u32string* begin() const { return text.data(); }
  const std::u32string* end() const { return text.data() + count; }
  std::size_t size() const { return count; }
  const std::u32string& operator[](std::size_t i) const { return text[i]; }
  // Adding a line can move the strings, so a reference from an earlier call must not be used after
  // this one.
  std::u32string& next() {
    if (count == text.size()) {
      text.emplace_back();
    }
    std::u32string& line = text[count++];
    line.clear();
    return line;
  }
};

// Kept per thread, so laying out text allocates only when a label is longer than any before.
Lines& scratchLines() {
  // One buffer serves each thread: the lines that splitLines returns are overwritten by its next
  // call on the same thread.
  thread_local Lines lines;
  return lines;
}

std::vector<std::pair<Glyph, float>>& scratchPlaced() {
  thread_local std::vector<std::pair<Glyph, float>> placed;
  return placed;
}

// Carriage returns and other control characters are dropped, tabs become spaces.
const Lines& splitLines(std::string_view utf8) {
  Lines& lines = scratchLines();
  lines.count = 0;
  // There is at least one line, even for text with no newline, and a trailing newline adds an
  // empty one: "a\n" gives two lines and is measured as two.
  std::u32string* line = &lines.next();
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t codepoint = nextCodepoint(utf8, pos);
    if (codepoint == U'\n') {
      line = &lines.next();
      continue;
    }
    if (codepoint == U'\t') {
      codepoint = U' ';
    }
    if (codepoint < 0x20 || codepoint == 0x7F) {
      continue;
    }
    line->push_back(codepoint);
  }
  return lines;
}

float lineWidth(const Font& font, const std::u32string& line, float size) {
  float width = 0.0f;
  // -1 means there is no glyph to the left, so kerning is added only between two glyphs of the
  // same line.
  int previous = -1;
  for (char32_t codepoint : line) {
    const int index = font.glyphIndex(codepoint);
    if (previous >= 0) {
      width += font.kerning(previous, index, size);
    }
    width += font.advance(index, size);
    previous = index;
  }
  return width;
}

// Needs lineCount of at least 1, since 0 - 1 would wrap around. The line gap counts between lines
// but not below the last: with ascent 12, descent -4 and gap 2, two lines take 16 + 18 = 34.
float blockHeight(const FontMetrics& metrics, std::size_t lineCount) {
  return metrics.ascent - metrics.descent +
         static_cast<float>(lineCount - 1) * metrics.lineHeight();
}

// With start 10, room 100 and extent 40, centred text starts at 40 and right-aligned text at 70.
// Text wider than the room sticks out: extent 120 centred starts at 0, before the rectangle.
float alignedStart(float start, float room, float extent, HorizontalAlign align) {
  switch (align) {
    case HorizontalAlign::Center:
      return start + (room - extent) * 0.5f;
    case HorizontalAlign::Right:
      return start + room - extent;
    case HorizontalAlign::Left:
      break;
  }
  return start;
}

float alignedStart(float start, float room, float extent, VerticalAlign align) {
  switch (align) {
    case VerticalAlign::Middle:
      return start + (room - extent) * 0.5f;
    case VerticalAlign::Bottom:
      return start + room - extent;
    case VerticalAlign::Top:
      break;
  }
  return start;
}

// One pass over the lines, appending a quad per glyph with ink.
void emitGlyphs(TextRenderer& renderer, const Lines& lines, const Setting& setting,
                const TextStyle& style, RectF rect, bool mayClearAtlas,
                std::vector<DrawQuad>& out) {
  const Font& font = renderer.font(setting.face);
  const auto size = static_cast<float>(setting.rasterSize);
  const FontMetrics metrics = font.metrics(size);
  const float scale = setting.scale;
  // An exact comparison works here, because settingFor leaves the scale at its initial 1 for sizes
  // within the raster range.
  const bool pixelAligned = scale == 1.0f;
  const float top =
      alignedStart(rect.y, rect.h, blockHeight(metrics, lines.size()) * scale, style.vertical);
  std::vector<std::pair<Glyph, float>>& placed = scratchPlaced();
  for (std::size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
    const std::u32string& line = lines[lineIndex];
    float baseline =
        top + (metrics.ascent + static_cast<float>(lineIndex) * metrics.lineHeight()) * scale;
    if (pixelAligned) {
      baseline = std::round(baseline);
    }
    // The line's glyphs and the kerning before each, then its width for the alignment.
    placed.clear();
    float width = 0.0f;
    int previous = -1;
    for (char32_t codepoint : line) {
      const Glyph glyph =
          renderer.glyph(setting.face, setting.rasterSize, codepoint, mayClearAtlas);
      const float kerning = previous >= 0 ? font.kerning(previous, glyph.index, size) : 0.0f;
      // The glyph is stored by value, so fetching later glyphs cannot change the entries already
      // placed.
      placed.push_back({glyph, kerning});
      width += kerning + glyph.advance;
      previous = glyph.index;
    }
    float pen = alignedStart(rect.x, rect.w, width * scale, style.horizontal);
    for (const auto& [glyph, kerning] : placed) {
      pen += kerning * scale;
      // A glyph without a cell makes no quad but still moves the pen by its advance.
      if (glyph.hasCell) {
        DrawQuad quad;
        quad.picture = &renderer.atlas();
        quad.source = {static_cast<float>(glyph.cell.x), static_cast<float>(glyph.cell.y),
                       static_cast<float>(glyph.cell.width), static_cast<float>(glyph.cell.height)};
        if (pixelAligned) {
          // Only the drawn position is rounded, never the pen, so errors do not add up: from 0
          // with advances of 7.4, glyphs land at 0, 7 and 15, where a rounded pen would give 14
          // for the third.
          quad.dest = {std::round(pen) + static_cast<float>(glyph.offsetX),
                       baseline + static_cast<float>(glyph.offsetY), quad.source.w, quad.source.h};
        } else {
          quad.dest = {pen + static_cast<float>(glyph.offsetX) * scale,
                       baseline + static_cast<float>(glyph.offsetY) * scale, quad.source.w * scale,
                       quad.source.h * scale};
        }
        quad.color = style.color;
        out.push_back(quad);
      }
      pen += glyph.advance * scale;
    }
  }
}

}  // namespace

TextSize measureText(const TextRenderer& renderer, std::string_view utf8, float pixelSize,
                     bool bold) {
  const Setting setting = settingFor(pixelSize, bold);
  if (setting.rasterSize == 0 || utf8.empty()) {
    return {};
  }
  const Font& font = renderer.font(setting.face);
  const auto size = static_cast<float>(setting.rasterSize);
  const Lines& lines = splitLines(utf8);
  float width = 0.0f;
  // The widest line sets the width; empty lines add nothing to it but count in the height.
  for (const std::u32string& line : lines) {
    width = std::max(width, lineWidth(font, line, size));
  }
  return {width * setting.scale, blockHeight(font.metrics(size), lines.size()) * setting.scale};
}

void layoutText(TextRenderer& renderer, std::string_view utf8, const TextStyle& style, RectF rect,
                std::vector<DrawQuad>& out) {
  const Setting setting = settingFor(style.pixelSize, style.bold);
  if (setting.rasterSize == 0 || utf8.empty()) {
    return;
  }
  // These lines are the thread's scratch buffer and both passes below read them, so no other text
  // may be split on this thread until the second pass is done.
  const Lines& lines = splitLines(utf8);
  // The caller's vector may already hold quads; a second pass removes only those added from here
  // on.
  const std::size_t first = out.size();
  const std::uint32_t generation = renderer.generation();
  emitGlyphs(renderer, lines, setting, style, rect, true, out);
  if (renderer.generation() != generation) {
    // The atlas was cleared midway: the glyphs placed before that point at stale texels.
    // Lay the label out again in the fresh atlas; whatever still does not fit is left out.
    out.resize(first);
    emitGlyphs(renderer, lines, setting, style, rect, false, out);
  }
}

namespace {

bool sameStyle(const TextStyle& a, const TextStyle& b) {
  // Each field that affects the quads has to be compared here: a field left out could change while
  // layout() went on returning the old quads.
  return a.pixelSize == b.pixelSize && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a && a.bold == b.bold &&
         a.horizontal == b.horizontal && a.vertical == b.vertical;
}

bool sameRect(const RectF& a, const RectF& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

const std::vector<DrawQuad>& LaidOutText::layout(TextRenderer& renderer, std::string_view utf8,
                                                 const TextStyle& style, RectF rect) {
  // A new generation means the atlas was cleared, so the kept quads may point at texels that now
  // hold other glyphs. The count check makes the first call lay out even when the text is empty.
  if (layoutCount > 0 && lastRenderer == &renderer && generation == renderer.generation() &&
      text == utf8 && sameStyle(lastStyle, style) && sameRect(lastRect, rect)) {
    return quads;
  }
  quads.clear();
  layoutText(renderer, utf8, style, rect, quads);
  lastRenderer = &renderer;
  // Read after the layout, which may itself clear the atlas; a value read before it would make the
  // next call lay out again for nothing.
  generation = renderer.generation();
  text.assign(utf8);
  lastStyle = style;
  lastRect = rect;
  ++layoutCount;
  // The reference is to this object's own vector, which the next call with changed inputs refills.
  return quads;
}

}  // namespace platform

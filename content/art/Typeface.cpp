/*
 * Measures and draws text by rasterising one glyph at a time with stb_truetype. Measuring and
 * drawing walk the same code points and move the pen through one shared helper, so a measured box
 * predicts where the ink will land. Centring relies on this: it measures, works out a pen start,
 * then draws. The two faces are built on first use and only read after that.
 */
#include "content/art/Typeface.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <stb/stb_truetype.h>

#include "platform/text/FontData.h"
#include "platform/text/Utf8.h"

namespace content {

struct Typeface::Font {
  stbtt_fontinfo info{};
};

namespace {

// The code points of a text, as stb_truetype takes them.
std::vector<int> codepoints(std::string_view text) {
  const std::u32string decoded = platform::decodeUtf8(text);
  return {decoded.begin(), decoded.end()};
}

// Moves the pen past glyph i: its advance, the letter spacing and the kerning to the next glyph.
float advancePast(const stbtt_fontinfo& info, const std::vector<int>& cps, std::size_t i, float sx,
                  float tracking) {
  int advance = 0;
  int bearing = 0;
  stbtt_GetCodepointHMetrics(&info, cps[i], &advance, &bearing);
  // The advance is in font units and needs scaling; tracking is already in pixels and is added as
  // it is.
  float step = static_cast<float>(advance) * sx + tracking;
  if (i + 1 < cps.size()) {
    step += static_cast<float>(stbtt_GetCodepointKernAdvance(&info, cps[i], cps[i + 1])) * sx;
  }
  return step;
}

}  // namespace

// stb_truetype keeps a pointer to the font bytes and does not copy them, so the data must outlive
// the face.
Typeface::Typeface(bool boldFace) : font(std::make_unique<Font>()) {
  auto data = boldFace ? platform::fontBold() : platform::fontRegular();
  stbtt_InitFont(&font->info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
}

// Defined here because unique_ptr can only delete Font where its full type is known.
Typeface::~Typeface() = default;

const Typeface& Typeface::regular() {
  static const Typeface face(false);
  return face;
}

const Typeface& Typeface::bold() {
  static const Typeface face(true);
  return face;
}

InkBox Typeface::measure(std::string_view utf8, const TextStyle& style) const {
  float scale = stbtt_ScaleForMappingEmToPixels(&font->info, style.size);
  float sx = scale * style.widthScale;
  // Starts inside out, so the first glyph with ink sets all four sides.
  InkBox box{1e30f, 1e30f, -1e30f, -1e30f};
  float pen = 0.0f;
  std::vector<int> cps = codepoints(utf8);
  for (std::size_t i = 0; i < cps.size(); ++i) {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // Glyphs are rasterised at the pen's fraction of a pixel: at pen 10.25 the box is computed
    // with shift 0.25 and then placed from column 10.
    float shift = pen - std::floor(pen);
    stbtt_GetCodepointBitmapBoxSubpixel(&font->info, cps[i], sx, scale, shift, 0.0f, &x0, &y0, &x1,
                                        &y1);
    if (x1 > x0) {
      box.left = std::min(box.left, std::floor(pen) + static_cast<float>(x0));
      box.right = std::max(box.right, std::floor(pen) + static_cast<float>(x1));
      box.top = std::min(box.top, static_cast<float>(y0));
      box.bottom = std::max(box.bottom, static_cast<float>(y1));
    }
    pen += advancePast(font->info, cps, i, sx, style.tracking);
  }
  // Empty text or plain spaces leave the box inside out; the caller gets a zero box instead of the
  // huge start values.
  if (box.left > box.right) {
    return {};
  }
  return box;
}

void Typeface::draw(Canvas& canvas, std::string_view utf8, const TextStyle& style, float x,
                    float baseline, Color color) const {
  float scale = stbtt_ScaleForMappingEmToPixels(&font->info, style.size);
  float sx = scale * style.widthScale;
  float pen = x;
  float baseFloor = std::floor(baseline);
  float shiftY = baseline - baseFloor;
  std::vector<int> cps = codepoints(utf8);
  std::vector<unsigned char> bitmap;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    float penFloor = std::floor(pen);
    float shiftX = pen - penFloor;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetCodepointBitmapBoxSubpixel(&font->info, cps[i], sx, scale, shiftX, shiftY, &x0, &y0,
                                        &x1, &y1);
    int gw = x1 - x0;
    int gh = y1 - y0;
    if (gw > 0 && gh > 0) {
      bitmap.assign(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), 0);
      stbtt_MakeCodepointBitmapSubpixel(&font->info, bitmap.data(), gw, gh, gw, sx, scale, shiftX,
                                        shiftY, cps[i]);
      int ox = static_cast<int>(penFloor) + x0;
      int oy = static_cast<int>(baseFloor) + y0;
      for (int gy = 0; gy < gh; ++gy) {
        int py = oy + gy;
        // Rows and columns off the canvas are skipped, so text may hang over an edge.
        if (py < 0 || py >= canvas.height()) {
          continue;
        }
        for (int gx = 0; gx < gw; ++gx) {
          int px = ox + gx;
          unsigned char v = bitmap[static_cast<std::size_t>(gy * gw + gx)];
          if (v != 0 && px >= 0 && px < canvas.width()) {
            canvas.blend(px, py, color, static_cast<float>(v) / 255.0f);
          }
        }
      }
    }
    pen += advancePast(font->info, cps, i, sx, style.tracking);
  }
}

void Typeface::drawCentred(Canvas& canvas, std::string_view utf8, const TextStyle& style, float cx,
                           float cy, Color color) const {
  InkBox box = measure(utf8, style);
  // y grows downwards, so top is negative for ink above the baseline: with top -22, bottom 0 and
  // cy 40 the baseline is 51. Rounding to whole pixels gives the pen the same fractions as in
  // measure, which starts at 0, so the glyph shapes match the measured box.
  float x = std::round(cx - (box.left + box.right) * 0.5f);
  float baseline = std::round(cy - (box.top + box.bottom) * 0.5f);
  draw(canvas, utf8, style, x, baseline, color);
}

}  // namespace content

#pragma once
// Letters of the embedded DejaVu Sans, drawn onto a canvas in any colour.

#include <memory>
#include <string_view>

#include "content/art/Canvas.h"

namespace content {

// The ink box of a piece of text, relative to its pen start on the baseline.
struct InkBox {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;

  float width() const { return right - left; }
  float height() const { return bottom - top; }
};

struct TextStyle {
  // Em height in pixels.
  float size = 16.0f;
  // Horizontal squeeze (below 1) or stretch of the letters.
  float widthScale = 1.0f;
  // Extra space after each letter, in pixels; negative packs letters tighter.
  float tracking = 0.0f;
};

class Typeface {
 public:
  static const Typeface& regular();
  static const Typeface& bold();

  InkBox measure(std::string_view utf8, const TextStyle& style) const;
  // Draws with the pen starting at (x, baseline).
  void draw(Canvas& canvas, std::string_view utf8, const TextStyle& style, float x, float baseline,
            Color color) const;
  // Draws so that the ink box is centred on (cx, cy).
  void drawCentred(Canvas& canvas, std::string_view utf8, const TextStyle& style, float cx,
                   float cy, Color color) const;

  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

 private:
  struct Font;
  explicit Typeface(bool boldFace);
  std::unique_ptr<Font> font;
};

}  // namespace content

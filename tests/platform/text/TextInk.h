/*
 * Lays out a label, paints it on an opaque black frame and measures the box of its visible pixels.
 * A caller passes its own TextRenderer and SoftwareRenderer, gets the frame from renderLabel and
 * hands it to inkOf. Read the frame before rendering again with the same SoftwareRenderer.
 */
#pragma once
// Renders labels through the software renderer and finds where their ink landed.

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/software/SoftwareRenderer.h"
#include "platform/text/TextLayout.h"

namespace platform {

// Pixels whose red channel is above zero on a black frame.
struct Ink {
  int left = 0;
  int top = 0;
  // Exclusive.
  int right = 0;
  int bottom = 0;
  int pixels = 0;

  float centreX() const { return (static_cast<float>(left) + static_cast<float>(right)) * 0.5f; }
  float centreY() const { return (static_cast<float>(top) + static_cast<float>(bottom)) * 0.5f; }
};

// Starts from an inside-out box that each inked pixel widens. A frame without ink keeps left at
// the width and right at 0, so check pixels before trusting the edges.
inline Ink inkOf(const Picture& frame) {
  Ink ink{frame.width, frame.height, 0, 0, 0};
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      if (frame.pixel(x, y)[0] > 0) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
        ++ink.pixels;
      }
    }
  }
  return ink;
}

inline const Picture& renderQuads(SoftwareRenderer& software, int width, int height,
                                  const std::vector<DrawQuad>& quads) {
  DrawList list{width, height, {0, 0, 0, 1}, quads};
  return software.render(list);
}

inline const Picture& renderLabel(TextRenderer& text, SoftwareRenderer& software, int width,
                                  int height, std::string_view utf8, const TextStyle& style,
                                  RectF rect) {
  std::vector<DrawQuad> quads;
  layoutText(text, utf8, style, rect, quads);
  return renderQuads(software, width, height, quads);
}

}  // namespace platform

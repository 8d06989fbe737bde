#pragma once
// A float RGBA drawing surface (premultiplied alpha) that the art is painted on,
// and the coverage masks that shapes and letters are turned into.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Picture.h"

namespace content {

using platform::Color;

// Coverage 0..1 of a shape over the pixels of a box of the canvas.
struct Mask {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<float> coverage;

  bool empty() const { return width <= 0 || height <= 0; }
  float at(int px, int py) const {
    return coverage[static_cast<std::size_t>(py - y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(px - x)];
  }
};

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return w; }
  int height() const { return h; }

  // Premultiplied RGBA of one pixel.
  float* at(int x, int y) {
    return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(x)) *
                               4;
  }
  const float* at(int x, int y) const {
    return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                            static_cast<std::size_t>(x)) *
                               4;
  }

  void fill(Color color);
  // Source-over of a straight-alpha colour scaled by `coverage`.
  void blend(int x, int y, Color color, float coverage) {
    float a = color.a * coverage;
    if (!clip.empty()) {
      a *= clip[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                static_cast<std::size_t>(x)];
    }
    if (a <= 0.0f) {
      return;
    }
    float* p = at(x, y);
    float keep = 1.0f - a;
    p[0] = color.r * a + p[0] * keep;
    p[1] = color.g * a + p[1] * keep;
    p[2] = color.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
  }

  void paint(const Mask& mask, Color color);
  // `shader(x, y)` gives the straight colour at a pixel centre.
  template <class Shader>
  void paint(const Mask& mask, Shader&& shader) {
    for (int py = mask.y; py < mask.y + mask.height; ++py) {
      const float* row = mask.coverage.data() + static_cast<std::size_t>(py - mask.y) *
                                                    static_cast<std::size_t>(mask.width);
      for (int px = mask.x; px < mask.x + mask.width; ++px) {
        float c = row[px - mask.x];
        if (c > 0.0f) {
          blend(px, py, shader(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f), c);
        }
      }
    }
  }

  // Source-over of another canvas with its top-left corner at (x, y); `turned`
  // rotates it by 180 degrees first, as the lower half of a card is drawn.
  void draw(const Canvas& layer, int x, int y, bool turned = false);

  // Later painting is limited to this mask (multiplied in); an empty mask lifts it.
  void setClip(const Mask& mask);
  void clearClip() { clip.clear(); }

  platform::Picture toPicture(std::string name) const;

 private:
  int w;
  int h;
  std::vector<float> pixels;
  std::vector<float> clip;
};

inline Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
inline Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Multiplies the colour channels, keeping alpha: below 1 darkens, above 1 lightens.
inline Color shade(Color c, float factor) {
  return {std::min(c.r * factor, 1.0f), std::min(c.g * factor, 1.0f), std::min(c.b * factor, 1.0f),
          c.a};
}

}  // namespace content

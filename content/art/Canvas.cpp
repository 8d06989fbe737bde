/*
 * Layers paint as premultiplied floats and turns the result into an 8-bit picture with straight
 * alpha. Painting adds up in one pixel buffer, and a clip, while set, scales the alpha of whatever
 * is blended or drawn. Rounding to bytes happens once, in the final conversion, so stacked layers
 * do not add up its error.
 */
#include "content/art/Canvas.h"

#include <algorithm>
#include <cmath>

namespace content {

Canvas::Canvas(int width, int height)
    : w(width),
      h(height),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.0f) {}

// Overwrites every pixel and ignores the clip, unlike painting through a mask.
void Canvas::fill(Color color) {
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = color.r * color.a;
    pixels[i + 1] = color.g * color.a;
    pixels[i + 2] = color.b * color.a;
    pixels[i + 3] = color.a;
  }
}

void Canvas::paint(const Mask& mask, Color color) {
  paint(mask, [color](float, float) { return color; });
}

void Canvas::draw(const Canvas& layer, int x, int y, bool turned) {
  for (int ly = 0; ly < layer.h; ++ly) {
    int dy = y + ly;
    if (dy < 0 || dy >= h) {
      continue;
    }
    for (int lx = 0; lx < layer.w; ++lx) {
      int dx = x + lx;
      if (dx < 0 || dx >= w) {
        continue;
      }
      // Turning reads the layer from its opposite corner: in a 40 by 74 layer, (0, 0) takes pixel
      // (39, 73).
      const float* s = turned ? layer.at(layer.w - 1 - lx, layer.h - 1 - ly) : layer.at(lx, ly);
      float a = s[3];
      if (!clip.empty()) {
        a *= clip[static_cast<std::size_t>(dy) * static_cast<std::size_t>(w) +
                  static_cast<std::size_t>(dx)];
      }
      if (a <= 0.0f) {
        continue;
      }
      // The layer's colours already carry its alpha, so the clip must scale them by the same
      // factor: alpha 0.8 under a clip of 0.5 gives a = 0.4 and scale = 0.5.
      float scale = s[3] > 0.0f ? a / s[3] : 0.0f;
      float* d = at(dx, dy);
      float keep = 1.0f - a;
      for (int c = 0; c < 3; ++c) {
        d[c] = s[c] * scale + d[c] * keep;
      }
      d[3] = a + d[3] * keep;
    }
  }
}

void Canvas::setClip(const Mask& mask) {
  clip.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f);
  // Only the part of the mask that overlaps the canvas is copied, so a mask may hang over the
  // edges.
  for (int py = std::max(mask.y, 0); py < std::min(mask.y + mask.height, h); ++py) {
    for (int px = std::max(mask.x, 0); px < std::min(mask.x + mask.width, w); ++px) {
      clip[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
           static_cast<std::size_t>(px)] = mask.at(px, py);
    }
  }
}

platform::Picture Canvas::toPicture(std::string name) const {
  platform::Picture picture(std::move(name), w, h);
  auto toByte = [](float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    float a = pixels[i + 3];
    // A clear pixel stays as the picture was made, all zero; an opaque one needs no division.
    if (!(a > 1e-6f)) {
      continue;
    }
    if (a == 1.0f) {
      picture.rgba[i] = toByte(pixels[i]);
      picture.rgba[i + 1] = toByte(pixels[i + 1]);
      picture.rgba[i + 2] = toByte(pixels[i + 2]);
      picture.rgba[i + 3] = 255;
      continue;
    }
    // Divides the alpha back out: a stored 0.25 at alpha 0.5 is a straight 0.5, which rounds to
    // byte 128.
    float inv = 1.0f / a;
    picture.rgba[i] = toByte(pixels[i] * inv);
    picture.rgba[i + 1] = toByte(pixels[i + 1] * inv);
    picture.rgba[i + 2] = toByte(pixels[i + 2] * inv);
    picture.rgba[i + 3] = toByte(a);
  }
  picture.version = 1;
  return picture;
}

}  // namespace content

#pragma once
// A picture: an RGBA8 bitmap that scene objects and UI images show.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend bool operator==(const Color&, const Color&) = default;
};

struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  // Straight (not premultiplied) alpha, row-major, top row first, 4 bytes a pixel.
  std::vector<std::uint8_t> rgba;
  // Bumped whenever the pixels change, so a renderer that caches textures re-uploads.
  std::uint32_t version = 0;

  Picture() = default;
  Picture(std::string pictureName, int w, int h)
      : name(std::move(pictureName)),
        width(w),
        height(h),
        rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

  std::uint8_t* pixel(int x, int y) {
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                             4;
  }
  const std::uint8_t* pixel(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                             4;
  }
};

}  // namespace platform

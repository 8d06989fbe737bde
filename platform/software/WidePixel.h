#pragma once
// Pixel arithmetic of the software renderer on one 64-bit word: a pixel is spread over four
// 16-bit lanes (red, blue, green, alpha from the low end), so one multiply serves all four
// channels. Lanes hold premultiplied 8-bit values between steps and products up to 255 * 256
// within a step. Internal to platform/software.

#include <cstdint>
#include <cstring>

namespace platform {

using WidePixel = std::uint64_t;

inline constexpr WidePixel kWideLanes = 0x00FF00FF00FF00FFull;
inline constexpr WidePixel kWideHalf = 0x0080008000800080ull;

[[gnu::always_inline]] inline std::uint32_t loadPixel(const std::uint8_t* bytes) {
  std::uint32_t pixel;
  std::memcpy(&pixel, bytes, 4);
  return pixel;
}

[[gnu::always_inline]] inline void storePixel(std::uint8_t* bytes, std::uint32_t pixel) {
  std::memcpy(bytes, &pixel, 4);
}

// From RGBA bytes (red first in memory) to lanes and back.
[[gnu::always_inline]] inline WidePixel widen(std::uint32_t rgba) {
  return (rgba & 0x00FF00FFu) | (static_cast<WidePixel>(rgba & 0xFF00FF00u) << 24);
}

[[gnu::always_inline]] inline std::uint32_t narrow(WidePixel x) {
  return static_cast<std::uint32_t>(x & 0x00FF00FFu) |
         static_cast<std::uint32_t>((x >> 24) & 0xFF00FF00u);
}

[[gnu::always_inline]] inline WidePixel wideAlpha(WidePixel x) { return x >> 48; }

inline WidePixel wideFromChannels(std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                  std::uint32_t a) {
  return static_cast<WidePixel>(r) | (static_cast<WidePixel>(b) << 16) |
         (static_cast<WidePixel>(g) << 32) | (static_cast<WidePixel>(a) << 48);
}

// Each lane (up to 255 * 255) divided by 255, rounded.
[[gnu::always_inline]] inline WidePixel div255(WidePixel x) {
  x += kWideHalf;
  return ((x + ((x >> 8) & kWideLanes)) >> 8) & kWideLanes;
}

[[gnu::always_inline]] inline WidePixel premultiply(WidePixel x) {
  const WidePixel a = wideAlpha(x);
  if (a == 255) {
    return x;
  }
  return div255((x & 0x0000FFFFFFFFFFFFull) * a) | (a << 48);
}

// ((256 - w) p + w q) / 256 for w in 0..256, rounded.
[[gnu::always_inline]] inline WidePixel lerp(WidePixel p, WidePixel q, WidePixel w) {
  return ((p * (256 - w) + q * w + kWideHalf) >> 8) & kWideLanes;
}

// Each channel times its factor / 256, rounded; factors 0..256.
[[gnu::always_inline]] inline WidePixel multiply(WidePixel x, std::uint32_t red,
                                                 std::uint32_t green, std::uint32_t blue,
                                                 std::uint32_t alpha) {
  if (red == alpha && green == alpha && blue == alpha) {
    return ((x * alpha + kWideHalf) >> 8) & kWideLanes;
  }
  return wideFromChannels(static_cast<std::uint32_t>(((x & 0xFFu) * red + 128) >> 8),
                          static_cast<std::uint32_t>((((x >> 32) & 0xFFu) * green + 128) >> 8),
                          static_cast<std::uint32_t>((((x >> 16) & 0xFFu) * blue + 128) >> 8),
                          static_cast<std::uint32_t>(((x >> 48) * alpha + 128) >> 8));
}

// Source-over of a premultiplied source onto a premultiplied frame pixel.
[[gnu::always_inline]] inline void blendPixel(std::uint8_t* bytes, WidePixel source) {
  const WidePixel a = wideAlpha(source);
  if (a == 255) {
    storePixel(bytes, narrow(source));
    return;
  }
  if (source == 0) {
    return;
  }
  constexpr WidePixel ones = 0x0001000100010001ull;
  WidePixel sum = source + div255(widen(loadPixel(bytes)) * (255 - a));
  // Rounding can leave a channel one above its alpha; saturate each lane instead of carrying.
  sum = (sum | ((ones << 8) - ((sum >> 8) & ones))) & kWideLanes;
  storePixel(bytes, narrow(sum));
}

}  // namespace platform

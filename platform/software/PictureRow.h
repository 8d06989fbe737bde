#pragma once
// The inner loop of the software renderer: one frame row of a picture quad, sampled
// bilinearly (or texel for pixel), tinted and blended source-over. Internal to
// platform/software; the portable and the SIMD loop give the same bytes.

#include <cstddef>
#include <cstdint>

namespace platform {

// Which texels a frame column samples and how much of it the quad covers.
struct alignas(32) PictureColumn {
  // Weights of left and right, 0..256 summing to 256, each repeated for the four channels.
  std::uint16_t weights[8] = {256, 256, 256, 256, 0, 0, 0, 0};
  // Byte offsets of the two texels in a picture row.
  std::uint32_t left = 0;
  std::uint32_t right = 0;
  // Coverage times opacity, 0..256.
  std::uint32_t alpha = 0;
};

struct PictureRow {
  const std::uint8_t* upper = nullptr;
  const std::uint8_t* lower = nullptr;
  // Weights of upper and lower rows, 0..256 summing to 256.
  std::uint32_t upperWeight = 256;
  std::uint32_t lowerWeight = 0;
  // Every column samples one texel of `upper` (the picture is drawn at its own size).
  bool exact = false;
  // The frame pixel of the first column; premultiplied RGBA.
  std::uint8_t* frame = nullptr;
  const PictureColumn* columns = nullptr;
  std::size_t count = 0;
  // How much of this frame row the quad covers, 0..256.
  std::uint32_t cover = 256;
  // The quad colour, 0..256 a channel; tinted when it is not white.
  std::uint32_t colour[3] = {256, 256, 256};
  bool tinted = false;
};

// True where drawPictureRow runs a SIMD loop (SSE2 on x86-64).
bool pictureRowHasSimd();
void drawPictureRow(const PictureRow& row);
void drawPictureRowPortable(const PictureRow& row);

}  // namespace platform

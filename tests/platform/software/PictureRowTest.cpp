/*
 * Draws random picture rows with drawPictureRow and drawPictureRowPortable and demands identical
 * bytes. Each of 400 rounds builds a two-row picture, a frame to draw over and a table of columns,
 * then hands both functions the same PictureRow, switching just its frame pointer between two
 * copies. The fixed seed repeats the same rounds on a given standard library, so the round number
 * in a failure is enough to find it again.
 */
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/software/PictureRow.h"

namespace platform {

// The SIMD loop must give the very bytes of the portable one, which is what other machines
// run: random texels (transparent, opaque and between), weights, coverage and tints.
TEST(PictureRowTest, SimdAndPortableLoopsAgreeByteForByte) {
  if (!pictureRowHasSimd()) {
    GTEST_SKIP() << "no SIMD loop on this machine";
  }
  std::mt19937 random(20240611);
  const auto pick = [&](std::uint32_t low, std::uint32_t high) {
    return std::uniform_int_distribution<std::uint32_t>(low, high)(random);
  };
  const auto channelFor = [&](std::uint32_t alpha) {
    switch (pick(0, 3)) {
      case 0:
        return 0u;
      case 1:
        return 255u;
      default:
        return pick(0, 255) * alpha / 255;
    }
  };
  constexpr int texelsPerRow = 16;
  constexpr std::size_t count = 64;
  int painted = 0;
  for (int round = 0; round < 400; ++round) {
    std::vector<std::uint8_t> picture(texelsPerRow * 2 * 4);
    for (std::size_t i = 0; i < picture.size(); i += 4) {
      const std::uint32_t kind = pick(0, 3);
      // A quarter of the texels are fully transparent and a quarter opaque, since an even pick
      // from 0 to 255 would seldom hit either end.
      const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : pick(0, 255);
      for (int c = 0; c < 3; ++c) {
        picture[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(pick(0, 255));
      }
      picture[i + 3] = static_cast<std::uint8_t>(alpha);
    }
    // Frame pixels are premultiplied: no channel above alpha.
    std::vector<std::uint8_t> frame(count * 4);
    for (std::size_t i = 0; i < frame.size(); i += 4) {
      const std::uint32_t alpha = pick(0, 1) == 0 ? 255 : pick(0, 255);
      for (int c = 0; c < 3; ++c) {
        frame[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(channelFor(alpha));
      }
      frame[i + 3] = static_cast<std::uint8_t>(alpha);
    }
    std::vector<PictureColumn> columns(count);
    for (PictureColumn& column : columns) {
      const std::uint32_t left = pick(0, texelsPerRow - 1);
      // Columns hold byte offsets, four per texel: left texel 5 gives 20 and 24. At texel 15 the
      // right neighbour is clamped to 15, so both offsets are 60 and reads stay inside the 64-byte
      // row.
      column.left = left * 4;
      column.right =
          (pick(0, 3) == 0 ? left : std::min<std::uint32_t>(left + 1, texelsPerRow - 1)) * 4;
      const std::uint32_t weight = pick(0, 3) == 0 ? 0 : pick(0, 256);
      for (int c = 0; c < 4; ++c) {
        // The two weights add up to 256 and are repeated for each of the four channels: a weight
        // of 64 puts 192 in entries 0 to 3 and 64 in entries 4 to 7.
        column.weights[c] = static_cast<std::uint16_t>(256 - weight);
        column.weights[c + 4] = static_cast<std::uint16_t>(weight);
      }
      column.alpha = pick(0, 1) == 0 ? 256 : pick(0, 256);
    }
    PictureRow row;
    row.upper = picture.data();
    // Both rows share one buffer; the lower starts 64 bytes in.
    row.lower = picture.data() + texelsPerRow * 4;
    row.lowerWeight = pick(0, 256);
    row.upperWeight = 256 - row.lowerWeight;
    row.columns = columns.data();
    row.count = count;
    row.cover = pick(0, 1) == 0 ? 256 : pick(0, 256);
    row.tinted = pick(0, 1) == 0;
    for (std::uint32_t& channel : row.colour) {
      channel = row.tinted ? pick(0, 256) : 256;
    }

    // Both loops must start from equal pixels, and frame itself stays untouched so the count below
    // can tell whether anything was drawn.
    std::vector<std::uint8_t> simd = frame;
    std::vector<std::uint8_t> portable = frame;
    row.frame = simd.data();
    drawPictureRow(row);
    row.frame = portable.data();
    drawPictureRowPortable(row);
    ASSERT_EQ(simd, portable) << "round " << round;
    painted += simd != frame ? 1 : 0;
  }
  // The rows must actually paint, or the comparison proves nothing.
  EXPECT_GT(painted, 300);
}

}  // namespace platform

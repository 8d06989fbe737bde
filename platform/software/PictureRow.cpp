/*
 * Paints one frame row of a picture quad, taking one texel or a two-by-two block for each column,
 * scaling it by coverage and tint, and blending it over the premultiplied frame. The two public
 * draw functions share the loop for exact rows and differ only in the bilinear loop they pick.
 * Fully transparent samples are skipped, and opaque ones that need no scaling are stored without
 * reading the frame. The caller must supply valid texel offsets and a frame row with room for
 * count pixels, since no loop checks bounds.
 */
#include "platform/software/PictureRow.h"

#include "platform/software/WidePixel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// Coverage times opacity for one pixel, 0..256.
[[gnu::always_inline]] inline std::uint32_t coverOf(const PictureRow& row,
                                                    const PictureColumn& column) {
  // The shortcut changes no result, since (alpha * 256 + 128) >> 8 is alpha again; with alpha 128
  // and cover 192 the other branch gives 96.
  return row.cover == 256 ? column.alpha : (column.alpha * row.cover + 128) >> 8;
}

// What the colour and coverage do to one pixel: channel factors 0..256.
struct Factors {
  std::uint32_t red = 256;
  std::uint32_t green = 256;
  std::uint32_t blue = 256;
  std::uint32_t alpha = 256;
};

// Samples are premultiplied, so the coverage m has to scale colour and alpha alike, while the tint
// touches colour only. A red of 128 at m 128 gives a red factor of 64 beside an alpha factor of
// 128.
[[gnu::always_inline]] inline Factors factorsFor(const PictureRow& row, std::uint32_t m) {
  if (!row.tinted) {
    return {m, m, m, m};
  }
  return {(row.colour[0] * m + 128) >> 8, (row.colour[1] * m + 128) >> 8,
          (row.colour[2] * m + 128) >> 8, m};
}

// Reads only the left texel of the upper row; the lower row, the right texel and the weights play
// no part here.
void drawExactRow(const PictureRow& job) {
  // A local copy: the frame stores go through byte pointers, which could alias the job.
  const PictureRow row = job;
  std::uint8_t* pixel = row.frame;
  const PictureColumn* column = row.columns;
  for (std::size_t i = 0; i < row.count; ++i, ++column, pixel += 4) {
    const std::uint32_t texel = loadPixel(row.upper + column->left);
    if ((texel >> 24) == 0) {
      continue;
    }
    const std::uint32_t m = coverOf(row, *column);
    const bool untouched = m == 256 && !row.tinted;
    // Straight and premultiplied bytes are the same at alpha 255, so the texel can be copied as it
    // is.
    if (untouched && (texel >> 24) == 255) {
      storePixel(pixel, texel);
      continue;
    }
    const WidePixel sample = premultiply(widen(texel));
    if (untouched) {
      blendPixel(pixel, sample);
      continue;
    }
    const Factors f = factorsFor(row, m);
    blendPixel(pixel, multiply(sample, f.red, f.green, f.blue, f.alpha));
  }
}

void drawBilinearRowPortable(const PictureRow& job) {
  // A local copy: the frame stores go through byte pointers, which could alias the job.
  const PictureRow row = job;
  std::uint8_t* pixel = row.frame;
  const PictureColumn* column = row.columns;
  for (std::size_t i = 0; i < row.count; ++i, ++column, pixel += 4) {
    const std::uint32_t t00 = loadPixel(row.upper + column->left);
    const std::uint32_t t01 = loadPixel(row.upper + column->right);
    const std::uint32_t t10 = loadPixel(row.lower + column->left);
    const std::uint32_t t11 = loadPixel(row.lower + column->right);
    if (((t00 | t01 | t10 | t11) >> 24) == 0) {
      continue;
    }
    WidePixel w00 = widen(t00);
    WidePixel w01 = widen(t01);
    WidePixel w10 = widen(t10);
    WidePixel w11 = widen(t11);
    // Interpolate premultiplied, so transparent texels add no colour of their own.
    const bool opaque = ((t00 & t01 & t10 & t11) >> 24) == 255;
    // The AND keeps alpha 255 only if all four texels have it, and premultiplying would then
    // change nothing.
    if (!opaque) {
      w00 = premultiply(w00);
      w01 = premultiply(w01);
      w10 = premultiply(w10);
      w11 = premultiply(w11);
    }
    const WidePixel across = column->weights[4];
    WidePixel sample = lerp(lerp(w00, w01, across), lerp(w10, w11, across), row.lowerWeight);
    const std::uint32_t m = coverOf(row, *column);
    if (m != 256 || row.tinted) {
      const Factors f = factorsFor(row, m);
      sample = multiply(sample, f.red, f.green, f.blue, f.alpha);
    } else if (opaque) {
      storePixel(pixel, narrow(sample));
      continue;
    }
    blendPixel(pixel, sample);
  }
}

#if defined(__SSE2__)

// The same arithmetic as the portable loop, a pixel's four channels in one register.
[[gnu::always_inline]] inline __m128i div255Simd(__m128i x) {
  // Lanes are unsigned and may hold up to 255 * 255: 65025 + 128 + 254 is 65407, which still fits
  // 16 bits and shifts down to 255.
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Widens both texels to 16-bit lanes, left in the low four and right in the high four, in memory
// order red, green, blue, alpha. The packed words also come back through a and b for the alpha
// tests.
[[gnu::always_inline]] inline __m128i twoTexels(const std::uint8_t* row, std::uint32_t left,
                                                std::uint32_t right, std::uint32_t& a,
                                                std::uint32_t& b) {
  a = loadPixel(row + left);
  b = loadPixel(row + right);
  return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)),
                                              _mm_cvtsi32_si128(static_cast<int>(b))),
                           _mm_setzero_si128());
}

void drawBilinearRowSimd(const PictureRow& job) {
  // A local copy: the frame stores go through byte pointers, which could alias the job.
  const PictureRow row = job;
  const __m128i half = _mm_set1_epi16(128);
  const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i alphaKept = _mm_and_si128(alphaLanes, _mm_set1_epi16(255));
  const auto upper = static_cast<short>(row.upperWeight);
  const auto lower = static_cast<short>(row.lowerWeight);
  const __m128i rows = _mm_setr_epi16(upper, upper, upper, upper, lower, lower, lower, lower);
  // Colour lanes are multiplied by their texel's alpha and alpha lanes by 255, so div255Simd gives
  // the alpha back unchanged.
  const auto premultiplySimd = [&](__m128i texels) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texels, 0xFF), 0xFF);
    return div255Simd(
        _mm_mullo_epi16(texels, _mm_or_si128(_mm_andnot_si128(alphaLanes, alpha), alphaKept)));
  };

  std::uint8_t* pixel = row.frame;
  const PictureColumn* column = row.columns;
  for (std::size_t i = 0; i < row.count; ++i, ++column, pixel += 4) {
    std::uint32_t t00;
    std::uint32_t t01;
    std::uint32_t t10;
    std::uint32_t t11;
    __m128i top = twoTexels(row.upper, column->left, column->right, t00, t01);
    __m128i bottom = twoTexels(row.lower, column->left, column->right, t10, t11);
    if (((t00 | t01 | t10 | t11) >> 24) == 0) {
      continue;
    }
    const bool opaque = ((t00 & t01 & t10 & t11) >> 24) == 255;
    if (!opaque) {
      top = premultiplySimd(top);
      bottom = premultiplySimd(bottom);
    }
    const __m128i weights = _mm_loadu_si128(reinterpret_cast<const __m128i*>(column->weights));
    const __m128i p = _mm_mullo_epi16(top, weights);
    const __m128i q = _mm_mullo_epi16(bottom, weights);
    // Pairs the left products of both picture rows with their right products, so the sum has the
    // upper row's blend in the low half and the lower row's in the high half.
    __m128i across = _mm_add_epi16(_mm_unpacklo_epi64(p, q), _mm_unpackhi_epi64(p, q));
    across = _mm_srli_epi16(_mm_add_epi16(across, half), 8);
    __m128i sample = _mm_mullo_epi16(across, rows);
    // Folds the weighted lower row onto the upper one; from here on only the low four lanes
    // matter.
    sample = _mm_add_epi16(sample, _mm_srli_si128(sample, 8));
    sample = _mm_srli_epi16(_mm_add_epi16(sample, half), 8);
    const std::uint32_t m = coverOf(row, *column);
    if (m != 256 || row.tinted) {
      const Factors f = factorsFor(row, m);
      const __m128i factors =
          _mm_setr_epi16(static_cast<short>(f.red), static_cast<short>(f.green),
                         static_cast<short>(f.blue), static_cast<short>(f.alpha), 0, 0, 0, 0);
      sample = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(sample, factors), half), 8);
    } else if (opaque) {
      storePixel(pixel,
                 static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sample, sample))));
      continue;
    }
    // Source-over; an opaque sample keeps none of the frame.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), _mm_shufflelo_epi16(sample, 0xFF));
    const __m128i frame = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(loadPixel(pixel))),
                                            _mm_setzero_si128());
    // A lane can round up to 256 here, and the saturating pack below brings it back to 255, as
    // blendPixel does for its own lanes.
    sample = _mm_add_epi16(sample, div255Simd(_mm_mullo_epi16(frame, keep)));
    storePixel(pixel,
               static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sample, sample))));
  }
}

#endif

}  // namespace

bool pictureRowHasSimd() {
#if defined(__SSE2__)
  return true;
#else
  return false;
#endif
}

void drawPictureRow(const PictureRow& row) {
  if (row.exact) {
    drawExactRow(row);
    return;
  }
#if defined(__SSE2__)
  drawBilinearRowSimd(row);
#else
  drawBilinearRowPortable(row);
#endif
}

// Compiled on all targets, so an SSE2 build can run both bilinear loops on the same row and
// compare the bytes.
void drawPictureRowPortable(const PictureRow& row) {
  if (row.exact) {
    drawExactRow(row);
  } else {
    drawBilinearRowPortable(row);
  }
}

}  // namespace platform

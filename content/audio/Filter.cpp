/*
 * Turns frequencies in Hz into filter coefficients. The three second-order kinds share one
 * denominator and differ in the numerator alone, so they all build on angleOf.
 */
#include "content/audio/Filter.h"

#include <cmath>
#include <numbers>

namespace content {
namespace {

struct Angle {
  double cosine;
  double alpha;
};

// Expects a frequency between 0 and half the sample rate, where the sine is positive, and a
// positive q; alpha then stays above 0, which keeps the filter stable.
Angle angleOf(float frequency, float q, int sampleRate) {
  const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
  return {std::cos(w), std::sin(w) / (2.0 * q)};
}

}  // namespace

Biquad::Biquad(double n0, double n1, double n2, double d0, double d1, double d2)
    : b0(static_cast<float>(n0 / d0)),
      b1(static_cast<float>(n1 / d0)),
      b2(static_cast<float>(n2 / d0)),
      a1(static_cast<float>(d1 / d0)),
      a2(static_cast<float>(d2 / d0)) {}

Biquad Biquad::lowPass(float cutoff, float q, int sampleRate) {
  const auto [c, alpha] = angleOf(cutoff, q, sampleRate);
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highPass(float cutoff, float q, int sampleRate) {
  const auto [c, alpha] = angleOf(cutoff, q, sampleRate);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandPass(float centre, float q, int sampleRate) {
  const auto [c, alpha] = angleOf(centre, q, sampleRate);
  return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// k is the share of the gap to the input closed per sample: a cutoff of 3000 Hz at 44100 Hz gives
// about 0.35.
OnePoleLowPass::OnePoleLowPass(float cutoff, int sampleRate)
    : k(static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / sampleRate))) {}

}  // namespace content

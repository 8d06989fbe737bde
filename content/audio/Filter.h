#pragma once
// Filters that shape noise into card and table sounds and darken echoes.

#include <span>

namespace content {

// Second-order filter after the well-known audio-cookbook formulas.
class Biquad {
 public:
  static Biquad lowPass(float cutoff, float q, int sampleRate);
  static Biquad highPass(float cutoff, float q, int sampleRate);
  // Peak gain 1 at the centre frequency.
  static Biquad bandPass(float centre, float q, int sampleRate);

  float process(float x) {
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
  void processInPlace(std::span<float> samples) {
    for (float& s : samples) s = process(s);
  }

 private:
  // Numerator and denominator coefficients, normalised by d0.
  Biquad(double n0, double n1, double n2, double d0, double d1, double d2);
  float b0, b1, b2, a1, a2;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// First-order low pass; cheap enough for a feedback loop.
class OnePoleLowPass {
 public:
  OnePoleLowPass(float cutoff, int sampleRate);
  float process(float x) {
    y += k * (x - y);
    return y;
  }

 private:
  float k;
  float y = 0;
};

}  // namespace content

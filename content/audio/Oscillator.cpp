#include "content/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

namespace content {
namespace {

// Below this fraction of its start level a partial is dropped (-60 dB): by then the
// note's other partials and the rest of the mix cover it.
constexpr double kInaudible = 1e-3;

// Per-sample amplitude factor of a fall of 60 dB in decaySeconds.
double decayFactor(float decaySeconds, int sampleRate) {
  if (decaySeconds <= 0.0f) return 1.0;
  return std::pow(1e-3, 1.0 / (static_cast<double>(decaySeconds) * sampleRate));
}

}  // namespace

void addDampedSine(std::span<float> out, double frequency, float gain, float decaySeconds,
                   int sampleRate, double phase) {
  if (out.empty() || gain == 0.0f || frequency <= 0.0 || frequency >= 0.5 * sampleRate) return;
  const double r = decayFactor(decaySeconds, sampleRate);
  std::size_t frames = out.size();
  if (r < 1.0) {
    const double audible = std::log(kInaudible) / std::log(r);
    frames = std::min(frames, static_cast<std::size_t>(audible) + 1);
  }

  // x(n) = gain r^n sin(w n + phase) obeys x(n + L) = a x(n) - b x(n - L) with
  // a = 2 r^L cos(L w) and b = r^2L. Written with the step d = x(n) - x(n - L) and the
  // small c = 1 + b - a it becomes d' = b d - c x, x' = x + d', which keeps its pitch in
  // float even for low notes, where a sits just under 2. Eight lanes, each stepping
  // eight samples at a time, break the dependency chain; they live in two vectors of
  // four (the compiler's vector extension: its auto-vectoriser does not manage this
  // loop). The lane states start exact.
  using Float4 = float __attribute__((vector_size(16)));
  constexpr int kLanes = 8;
  const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
  auto exact = [&](int n) { return gain * std::pow(r, n) * std::sin(w * n + phase); };
  float value[kLanes];
  float step[kLanes];
  for (int k = 0; k < kLanes; ++k) {
    value[k] = static_cast<float>(exact(k));
    step[k] = static_cast<float>(exact(k) - exact(k - kLanes));
  }
  const double rL = std::pow(r, kLanes);
  const double halfAngle = std::sin(kLanes * w / 2.0);
  const float b = static_cast<float>(rL * rL);
  const float c = static_cast<float>((1.0 - rL) * (1.0 - rL) + 4.0 * rL * halfAngle * halfAngle);

  Float4 value0, value1, step0, step1;
  std::memcpy(&value0, value, sizeof value0);
  std::memcpy(&value1, value + 4, sizeof value1);
  std::memcpy(&step0, step, sizeof step0);
  std::memcpy(&step1, step + 4, sizeof step1);
  float* dst = out.data();
  std::size_t i = 0;
  for (; i + kLanes <= frames; i += kLanes) {
    Float4 out0, out1;
    std::memcpy(&out0, dst + i, sizeof out0);
    std::memcpy(&out1, dst + i + 4, sizeof out1);
    out0 += value0;
    out1 += value1;
    std::memcpy(dst + i, &out0, sizeof out0);
    std::memcpy(dst + i + 4, &out1, sizeof out1);
    step0 = b * step0 - c * value0;
    step1 = b * step1 - c * value1;
    value0 += step0;
    value1 += step1;
  }
  std::memcpy(value, &value0, sizeof value0);
  std::memcpy(value + 4, &value1, sizeof value1);
  for (std::size_t k = 0; i + k < frames; ++k) dst[i + k] += value[k];
}

void addGlidingSine(std::span<float> out, double startFrequency, double endFrequency,
                    double glideSeconds, float gain, float decaySeconds, int sampleRate) {
  const double r = decayFactor(decaySeconds, sampleRate);
  const double glide = glideSeconds > 0.0 ? std::exp(-1.0 / (glideSeconds * sampleRate)) : 0.0;
  double frequency = startFrequency;
  double phase = 0.0;
  double amplitude = gain;
  for (float& sample : out) {
    sample += static_cast<float>(amplitude * std::sin(phase));
    phase += 2.0 * std::numbers::pi * frequency / sampleRate;
    frequency = endFrequency + (frequency - endFrequency) * glide;
    amplitude *= r;
    if (amplitude < kInaudible * gain) break;
  }
}

}  // namespace content

#include "content/audio/StereoBus.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace content {

StereoBus::StereoBus(double seconds, int sampleRate)
    : sampleRate(sampleRate),
      samples(2 * static_cast<std::size_t>(std::ceil(seconds * sampleRate)), 0.0f),
      send(samples.size() / 2, 0.0f) {}

void addPanned(std::span<float> stereo, std::span<const float> mono, float pan, float gain) {
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
  const float left = gain * static_cast<float>(std::cos(angle));
  const float right = gain * static_cast<float>(std::sin(angle));
  const std::size_t n = std::min(mono.size(), stereo.size() / 2);
  const float* in = mono.data();
  float* out = stereo.data();
  for (std::size_t i = 0; i < n; ++i) {
    out[2 * i] += left * in[i];
    out[2 * i + 1] += right * in[i];
  }
}

void StereoBus::add(std::span<const float> mono, double start, float gain, float pan, float echo) {
  const std::size_t frames = send.size();
  const std::size_t first = static_cast<std::size_t>(std::max(0.0, std::round(start * sampleRate)));
  if (first >= frames) return;
  const std::size_t n = std::min(mono.size(), frames - first);
  addPanned(std::span<float>(samples).subspan(2 * first), mono.first(n), pan, gain);
  if (echo <= 0.0f) return;
  const float level = gain * echo;
  const float* in = mono.data();
  float* wet = send.data() + first;
  for (std::size_t i = 0; i < n; ++i) wet[i] += level * in[i];
}

void StereoBus::addStereo(std::span<const float> stereo, double start, float gain, float echo) {
  const std::size_t frames = send.size();
  const std::size_t first = static_cast<std::size_t>(std::max(0.0, std::round(start * sampleRate)));
  if (first >= frames) return;
  const std::size_t n = std::min(stereo.size() / 2, frames - first);
  const float* in = stereo.data();
  float* out = samples.data() + 2 * first;
  for (std::size_t i = 0; i < 2 * n; ++i) out[i] += gain * in[i];
  if (echo <= 0.0f) return;
  // A centred mono sound sends as much as through add().
  const float level = gain * echo * std::numbers::sqrt2_v<float> / 2.0f;
  float* wet = send.data() + first;
  for (std::size_t i = 0; i < n; ++i) wet[i] += level * (in[2 * i] + in[2 * i + 1]);
}

}  // namespace content

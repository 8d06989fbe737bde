#pragma once
// A sound clip: 16-bit PCM samples in memory. Full scale is ±32767, so a sample and its
// float value (-1..1) convert both ways without drift.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

inline constexpr float kSampleFullScale = 32767.0f;

// -1..1 to a sample, rounded to the nearest step; values beyond full scale are clamped.
inline std::int16_t sampleFromFloat(float value) {
  const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lround(clamped * kSampleFullScale));
}

inline float floatFromSample(std::int16_t sample) {
  return static_cast<float>(sample) / kSampleFullScale;
}

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;                   // 1 mono or 2 stereo, interleaved
  std::vector<std::int16_t> samples;  // full scale ±32767
  // A clip without samples can still last: it plays as silence for this many frames (a song made
  // for a mixer that nobody hears).
  std::size_t silentFrames = 0;

  std::size_t frames() const {
    if (channels <= 0) return 0;
    return samples.empty() ? silentFrames : samples.size() / channels;
  }
  // Length in seconds.
  double length() const {
    return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
  }
};

}  // namespace platform

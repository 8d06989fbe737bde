#pragma once
// A sound clip: 16-bit PCM samples in memory. Full scale is ±32767, so a sample and its
// float value (-1..1) convert both ways without drift.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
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

// Samples made as they play, a block at a time, in place of samples held whole: each voice of a
// streamed clip gets a stream of its own from the clip's start.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Writes the next out.size() / channels frames (interleaved); past the end, silence.
  virtual void read(std::span<float> out) = 0;
  // Moves on by `frames` frames that nobody hears.
  virtual void skip(std::size_t frames) = 0;
};

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;                   // 1 mono or 2 stereo, interleaved
  std::vector<std::int16_t> samples;  // full scale ±32767
  // A clip without samples can still last this many frames: as silence (a song made for a mixer
  // that nobody hears), or as what its stream makes.
  std::size_t silentFrames = 0;
  // Set for a streamed clip: makes a stream at the clip's start. A stream plays at the mixer's
  // rate.
  std::function<std::unique_ptr<AudioStream>()> stream = nullptr;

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

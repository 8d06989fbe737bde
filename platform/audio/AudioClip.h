#pragma once
// A sound clip: PCM samples in memory.

#include <string>
#include <vector>

namespace platform {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;            // 1 mono or 2 stereo, interleaved
  std::vector<float> samples;  // -1..1

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  // Length in seconds.
  double length() const {
    return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
  }
};

}  // namespace platform

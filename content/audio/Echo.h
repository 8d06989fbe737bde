#pragma once
// Echo: the room around the instruments. Each repeat is quieter and darker than the
// one before, like sound bouncing off soft walls.

#include <cstddef>
#include <span>
#include <vector>

#include "content/audio/Filter.h"

namespace content {

struct EchoSettings {
  float delaySeconds = 0.3f;
  float feedback = 0.35f;   // level of each repeat relative to the one before
  float damping = 3000.0f;  // cutoff in Hz of the low pass in the feedback path
  float wet = 0.3f;         // level of the echoes added to the output
};

// An echo fed piece by piece: consecutive calls of add() give the same echoes as one call
// over the whole sound, so a long sound need not be held whole to be echoed.
class Echo {
 public:
  // `channels` is 1 or 2; in stereo the repeats alternate between left and right.
  Echo(int channels, const EchoSettings& settings, int sampleRate);

  // Adds the echoes of the next mono `send` samples to `out`, which has `channels`
  // interleaved channels and at least as many frames as send has samples.
  void add(std::span<const float> send, std::span<float> out);

 private:
  int channels;
  EchoSettings settings;
  OnePoleLowPass dampLeft;
  OnePoleLowPass dampRight;
  std::vector<float> left;
  std::vector<float> right;  // stereo only
  std::size_t at = 0;
};

// Adds the echoes of the mono `send` to `out`, which has `channels` interleaved
// channels (1 or 2) and as many frames as send has samples.
void addEcho(std::span<const float> send, std::span<float> out, int channels,
             const EchoSettings& settings, int sampleRate);

}  // namespace content

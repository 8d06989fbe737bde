#pragma once
// Echo: the room around the instruments. Each repeat is quieter and darker than the
// one before, like sound bouncing off soft walls.

#include <span>

namespace content {

struct EchoSettings {
  float delaySeconds = 0.3f;
  float feedback = 0.35f;   // level of each repeat relative to the one before
  float damping = 3000.0f;  // cutoff in Hz of the low pass in the feedback path
  float wet = 0.3f;         // level of the echoes added to the output
};

// Adds the echoes of the mono `send` to `out`, which has `channels` interleaved
// channels (1 or 2) and as many frames as send has samples. In stereo the repeats
// alternate between left and right.
void addEcho(std::span<const float> send, std::span<float> out, int channels,
             const EchoSettings& settings, int sampleRate);

}  // namespace content

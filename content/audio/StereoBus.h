#pragma once
// A stereo mix being built, with a mono send to the echo beside it: sounds are added at
// a time, a place between the speakers and a level of echo.

#include <span>
#include <vector>

namespace content {

// Adds a mono sound to the start of an interleaved stereo buffer, panned with constant
// power (-1 left, 1 right), as far as the buffer reaches.
void addPanned(std::span<float> stereo, std::span<const float> mono, float pan, float gain = 1.0f);

struct StereoBus {
  StereoBus(double seconds, int sampleRate);

  // Adds a mono sound starting at `start` seconds; pan -1 is left, 1 right, with
  // constant power in between; `echo` of it also goes to the send. What would run past
  // the end is cut.
  void add(std::span<const float> mono, double start, float gain, float pan, float echo = 0.0f);
  // The same for an interleaved stereo sound; the send gets its mid signal.
  void addStereo(std::span<const float> stereo, double start, float gain, float echo = 0.0f);

  int sampleRate;
  std::vector<float> samples;  // interleaved left, right
  std::vector<float> send;     // mono, one sample per frame
};

}  // namespace content

#pragma once
// A stereo mix being built, with a mono send to the echo beside it: sounds are added at
// a time, a place between the speakers and a level of echo.

#include <cstddef>
#include <span>
#include <vector>

#include "content/audio/Echo.h"

namespace content {

// Adds a mono sound to the start of an interleaved stereo buffer, panned with constant
// power (-1 left, 1 right), as far as the buffer reaches.
void addPanned(std::span<float> stereo, std::span<const float> mono, float pan, float gain = 1.0f);

class StereoBus {
 public:
  StereoBus(double seconds, int sampleRate, const EchoSettings& echo);

  // Adds a mono sound starting at `start` seconds; pan -1 is left, 1 right, with
  // constant power in between; `echo` of it also goes to the send. What would run past
  // the end is cut.
  void add(std::span<const float> mono, double start, float gain, float pan, float echo = 0.0f);
  // The same for an interleaved stereo sound; the send gets its mid signal.
  void addStereo(std::span<const float> stereo, double start, float gain, float echo = 0.0f);

  // Adds the echoes of the send up to `seconds` to the mix and lets go of that part of the
  // send, so only the stretch still being written is held. Nothing may be sent before that
  // time afterwards: it would not be echoed. The echoes are the same as in one pass.
  void echoUpTo(double seconds);
  // Echoes the rest; call once every sound is in.
  void finishEcho() { echoFrames(frames); }

  int sampleRate;
  std::vector<float> samples;  // interleaved left, right

 private:
  // Blocks of the send, each made when first written and freed once echoed.
  static constexpr std::size_t kBlockFrames = 1 << 15;
  template <class Value>
  void send(std::size_t first, std::size_t count, Value valueAt);
  void echoFrames(std::size_t end);

  std::size_t frames;
  std::vector<std::vector<float>> sendBlocks;
  std::vector<float> silence;  // stands in for a block nothing was sent to
  std::size_t echoed = 0;      // frames of the send already echoed
  Echo echo;
};

}  // namespace content

#pragma once
// The last stage of the mix: one gain for everything, then a gentle look-ahead limiter that keeps
// the peaks under a ceiling. The gain is what makes the game as loud as a finished one; the
// sources' own volumes stay as they are and keep their balance. The limiter sees its ceiling
// coming kLookahead frames ahead (the output is that much late) and lowers the gain smoothly over
// those frames, then lets it recover over `releaseSeconds`: no peak passes the ceiling, and a
// sound that stays under it passes untouched.

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

struct MasterSettings {
  float gain = 1.0f;
  float ceiling = 1.0f;  // highest sample that leaves the stage
  float releaseSeconds = 0.25f;
};

class MasterStage {
 public:
  static constexpr std::size_t kLookahead = 64;  // 1.5 ms at 44.1 kHz

  MasterStage(const MasterSettings& settings, int sampleRate);

  // Stereo, interleaved, in place: the output runs kLookahead frames behind the input.
  void process(std::span<float> interleaved);
  // The gain the limiter applied to the last frame out (1 when it is not limiting).
  float reduction() const { return lastGain; }

 private:
  MasterSettings settings;
  float recovery;  // share of the way back to 1 the gain makes each frame
  // Rings of the last kLookahead + 1 frames: the input (left, right), what each frame allows
  // and the smoothed gain. The gain out is the mean of the smoothed gains over the ring.
  std::vector<float> delayed;
  std::vector<float> allowed;
  std::vector<float> smoothed;
  double smoothedSum;
  float held = 1.0f;
  float lastGain = 1.0f;
  std::size_t at = 0;
};

}  // namespace platform

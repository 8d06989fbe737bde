#include "platform/audio/MasterStage.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr std::size_t kRing = MasterStage::kLookahead + 1;
}  // namespace

MasterStage::MasterStage(const MasterSettings& settings, int sampleRate)
    : settings(settings),
      recovery(static_cast<float>(
          1.0 - std::exp(-1.0 / (std::max(settings.releaseSeconds, 1e-3f) * sampleRate)))),
      delayed(2 * kRing, 0.0f),
      allowed(kRing, 1.0f),
      smoothed(kRing, 1.0f),
      smoothedSum(static_cast<double>(kRing)) {}

// A frame's gain is the mean of the smoothed gains of the kRing frames since it came in. Each of
// those is at most what that frame allows (the least any frame in its ring allows), so the mean is
// too, and it moves by at most 1/kRing of a drop a frame: the gain falls over the look-ahead
// instead of in one step.
void MasterStage::process(std::span<float> interleaved) {
  const std::size_t frames = interleaved.size() / 2;
  float* s = interleaved.data();
  for (std::size_t i = 0; i < frames; ++i) {
    const float left = s[2 * i] * settings.gain;
    const float right = s[2 * i + 1] * settings.gain;
    const float level = std::max(std::abs(left), std::abs(right));
    allowed[at] = level > settings.ceiling ? settings.ceiling / level : 1.0f;
    const float least = *std::min_element(allowed.begin(), allowed.end());
    held = std::min(least, held + (1.0f - held) * recovery);
    smoothedSum += static_cast<double>(held) - smoothed[at];
    smoothed[at] = held;
    const std::size_t oldest = at + 1 == kRing ? 0 : at + 1;
    const float outLeft = delayed[2 * oldest];
    const float outRight = delayed[2 * oldest + 1];
    delayed[2 * at] = left;
    delayed[2 * at + 1] = right;
    lastGain = static_cast<float>(smoothedSum / kRing);
    s[2 * i] = outLeft * lastGain;
    s[2 * i + 1] = outRight * lastGain;
    at = oldest;
  }
}

}  // namespace platform

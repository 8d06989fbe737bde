#include "content/audio/Noise.h"

#include <cmath>
#include <cstddef>

namespace content {

void addNoiseBurst(std::span<float> out, SeededRandom& random, Biquad filter, float attackSeconds,
                   float decaySeconds, float gain, int sampleRate) {
  const std::size_t attack = static_cast<std::size_t>(attackSeconds * sampleRate);
  const float fall = std::exp(-1.0f / (decaySeconds * static_cast<float>(sampleRate)));
  float level = 1.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float shape =
        i < attack ? static_cast<float>(i) / static_cast<float>(attack) : (level *= fall);
    if (i >= attack && shape < 1e-4f) break;
    out[i] += gain * shape * filter.process(random.bipolar());
  }
}

}  // namespace content

/*
 * Adds filtered white noise under a rise and a fall. It draws one random number per sample until
 * the burst fades out, so the burst's length affects what the caller's generator yields next.
 */
#include "content/audio/Noise.h"

#include <cmath>
#include <cstddef>

namespace content {

void addNoiseBurst(std::span<float> out, SeededRandom& random, Biquad filter, float attackSeconds,
                   float decaySeconds, float gain, int sampleRate, float softenAbove) {
  const bool soften = softenAbove > 0.0f;
  Biquad softener = Biquad::lowPass(soften ? softenAbove : 1000.0f, 0.707f, sampleRate);
  const std::size_t attack = static_cast<std::size_t>(attackSeconds * sampleRate);
  const float fall = std::exp(-1.0f / (decaySeconds * static_cast<float>(sampleRate)));
  float level = 1.0f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float shape =
        i < attack ? static_cast<float>(i) / static_cast<float>(attack) : (level *= fall);
    // Tested only after the attack, as the rise starts at 0 and would end the loop at once. The
    // fall gets here after about 9.2 time constants.
    if (i >= attack && shape < 1e-4f) break;
    const float coloured = filter.process(random.bipolar());
    out[i] += gain * shape * (soften ? softener.process(coloured) : coloured);
  }
}

}  // namespace content

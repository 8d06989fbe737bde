#pragma once
// Filtered noise: the paper and felt part of card sounds, the click of a knuckle.

#include <span>

#include "content/audio/Filter.h"
#include "content/audio/SeededRandom.h"

namespace content {

// Adds white noise through `filter`, shaped by a linear rise over attackSeconds and then
// an exponential fall with time constant decaySeconds, starting at out[0]. A positive
// softenAbove adds a low pass at that frequency, which takes the hiss off paper sounds.
void addNoiseBurst(std::span<float> out, SeededRandom& random, Biquad filter, float attackSeconds,
                   float decaySeconds, float gain, int sampleRate, float softenAbove = 0.0f);

}  // namespace content

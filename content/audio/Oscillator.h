#pragma once
// Oscillators. Every tone of the game is built from sines: damped ones for struck and
// plucked sounds, held ones for pads, a gliding one for the thump of a knock.

#include <span>

namespace content {

// Adds gain * a(t) * sin(2 pi frequency t + phase) to out, where a(t) falls by 60 dB
// every `decaySeconds` (decaySeconds <= 0 holds the level). Stops once the partial is
// inaudible, so short plucks cost little.
void addDampedSine(std::span<float> out, double frequency, float gain, float decaySeconds,
                   int sampleRate, double phase = 0.0);

// Adds a sine whose pitch glides exponentially from startFrequency towards endFrequency
// with time constant glideSeconds, falling by 60 dB every decaySeconds.
void addGlidingSine(std::span<float> out, double startFrequency, double endFrequency,
                    double glideSeconds, float gain, float decaySeconds, int sampleRate);

}  // namespace content

/*
 * Fixes a note's length first, then sums its damped sines into a buffer of that length and shapes
 * the sum with the envelope.
 */
#include "content/audio/Instrument.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "content/audio/Oscillator.h"

namespace content {

namespace {

// With decayTracking 0.5, a note two octaves above middle C gives (1/4)^0.5 = 0.5, halving its
// decays; frequency must be above 0.
float decayScale(const Instrument& instrument, double frequency) {
  constexpr double kMiddleC = 261.63;
  return static_cast<float>(std::pow(kMiddleC / frequency, instrument.decayTracking));
}

}  // namespace

float noteSeconds(const Instrument& instrument, double frequency, float held) {
  const float tracking = decayScale(instrument, frequency);
  // A struck sound is over once its slowest partial has fallen by 60 dB.
  float sounding = 0.0f;
  // A held partial sets 1e9, which later max calls keep, so the envelope's length wins below;
  // without partials the result is 0.
  for (const Partial& p : instrument.partials)
    sounding = p.decay <= 0.0f ? 1e9f : std::max(sounding, p.decay * tracking);
  return std::min(instrument.envelope.length(held), sounding);
}

void renderNote(const Instrument& instrument, double frequency, float held, float velocity,
                int sampleRate, std::vector<float>& note) {
  const float tracking = decayScale(instrument, frequency);
  const float seconds = noteSeconds(instrument, frequency, held);

  // Zeroed because addDampedSine adds to what is there.
  note.assign(static_cast<std::size_t>(std::ceil(seconds * sampleRate)), 0.0f);
  const float gain = instrument.gain * velocity;
  // A decay of 0 stays 0 after scaling, so held partials stay held.
  for (const Partial& p : instrument.partials)
    addDampedSine(note, frequency * p.ratio, gain * p.gain, p.decay * tracking, sampleRate);
  instrument.envelope.apply(note, held, sampleRate);
}

}  // namespace content

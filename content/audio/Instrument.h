#pragma once
// An instrument: a handful of sine partials with their own decays under one envelope.
// Struck and plucked sounds (piano, harp, marimba, bells) come from partials that die
// away at different speeds; held sounds (pads) from slightly detuned held partials.

#include <vector>

#include "content/audio/Envelope.h"

namespace content {

struct Partial {
  float ratio = 1.0f;  // frequency relative to the note
  float gain = 1.0f;
  float decay = 0.0f;  // seconds to fall by 60 dB; 0 holds
};

struct Instrument {
  std::vector<Partial> partials;
  Envelope envelope;
  float gain = 1.0f;
  // Higher notes die away faster, as on a real string or bar: decays are scaled by
  // (middle C / frequency) ^ decayTracking.
  float decayTracking = 0.0f;
};

// Seconds a note sounds: its envelope, or less when every partial has died away before.
float noteSeconds(const Instrument& instrument, double frequency, float held);

// Renders one note into `note`, which is resized to the note's sounding length
// (shorter than the envelope when every partial has died away before).
void renderNote(const Instrument& instrument, double frequency, float held, float velocity,
                int sampleRate, std::vector<float>& note);

}  // namespace content

#pragma once
// Attack-decay-sustain-release envelope of a note.

#include <span>

namespace content {

struct Envelope {
  float attack = 0.005f;  // seconds of linear rise from 0 to 1
  float decay = 0.0f;     // time constant in seconds of the fall from 1 towards sustain
  float sustain = 1.0f;   // level held until the note is released
  float release = 0.1f;   // seconds from release to silence

  // Level at time t of a note released at `held` seconds. The release curve reaches
  // exactly 0 at held + release, so a note never ends on a step.
  float levelAt(float t, float held) const;
  float length(float held) const { return held + release; }
  // Multiplies a note that starts at note[0] by the envelope, and clears what lies
  // past its end.
  void apply(std::span<float> note, float held, int sampleRate) const;
};

}  // namespace content

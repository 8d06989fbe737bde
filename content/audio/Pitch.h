#pragma once
// Notes are numbered like MIDI keys: 60 is middle C, 69 the A at 440 Hz.

#include <cmath>

namespace content {

inline double noteFrequency(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

}  // namespace content

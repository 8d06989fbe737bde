#pragma once
// The last steps every clip goes through before the game gets it: no DC, soft edges,
// a common level.

#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace content {

// Highest absolute sample.
float peakOf(std::span<const float> samples);
// Root mean square over all samples.
float rmsOf(std::span<const float> samples);

// Subtracts each channel's mean, so the clip carries no offset into the mix.
void removeDc(std::span<float> samples, int channels);
// Raised-cosine fades over the first and the last frames of the clip.
void fadeEdges(std::span<float> samples, int channels, int fadeInFrames, int fadeOutFrames);
// Scales to the given peak, or lower if that would make the clip louder than
// maxRms (0 disables the loudness limit).
void normalize(std::span<float> samples, float peak, float maxRms = 0.0f);

struct Finish {
  float fadeInSeconds = 0.002f;
  float fadeOutSeconds = 0.02f;
  float peak = 0.7f;    // about -3 dBFS
  float maxRms = 0.0f;  // loudness limit; 0 for none
};

// Fades, removes DC and normalises the samples in place. The level is set on the faded
// sound, and the faded ends stay at exactly 0.
void finishSamples(std::span<float> samples, int channels, int sampleRate, const Finish& finish);
// The samples as a 16-bit clip.
platform::AudioClip makeClip(std::string name, std::span<const float> samples, int channels,
                             int sampleRate);
// finishSamples, then makeClip.
platform::AudioClip finishClip(std::string name, std::vector<float> samples, int channels,
                               int sampleRate, const Finish& finish);

}  // namespace content

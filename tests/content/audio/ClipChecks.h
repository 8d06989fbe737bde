#pragma once
// Measurements the clip tests share, written independently of the code under test.

#include <cstddef>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audiotest {

// Every sample of the clip as -1..1, interleaved as stored.
std::vector<float> samplesOf(const platform::AudioClip& clip);
// Samples of one channel from `fromSeconds` for `seconds` (clipped to the clip).
std::vector<float> channelSlice(const platform::AudioClip& clip, int channel, double fromSeconds,
                                double seconds);
// Mono mix of the whole clip.
std::vector<float> monoMix(const platform::AudioClip& clip);

float peak(const std::vector<float>& samples);
float rms(const std::vector<float>& samples);
double mean(const std::vector<float>& samples);
// Zero crossings per second: a rough measure of how high a sound is.
double crossingRate(const std::vector<float>& samples, int sampleRate);
// Normalised correlation of the common part of two signals, -1..1.
double correlation(const std::vector<float>& a, const std::vector<float>& b);
// Largest jump between two neighbouring samples of any channel.
float largestStep(const platform::AudioClip& clip);

}  // namespace audiotest

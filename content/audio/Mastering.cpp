#include "content/audio/Mastering.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace content {

namespace {

// Sums and maxima in eight independent lanes, which the compiler vectorises and which
// keep float rounding small over millions of samples.
constexpr std::size_t kLanes = 8;

}  // namespace

float peakOf(std::span<const float> samples) {
  float lanes[kLanes] = {};
  const float* s = samples.data();
  std::size_t i = 0;
  for (; i + kLanes <= samples.size(); i += kLanes)
    for (std::size_t k = 0; k < kLanes; ++k) {
      const float a = std::abs(s[i + k]);
      lanes[k] = a > lanes[k] ? a : lanes[k];
    }
  float peak = 0.0f;
  for (float lane : lanes) peak = std::max(peak, lane);
  for (; i < samples.size(); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

float rmsOf(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  double lanes[kLanes] = {};
  const float* s = samples.data();
  std::size_t i = 0;
  for (; i + kLanes <= samples.size(); i += kLanes)
    for (std::size_t k = 0; k < kLanes; ++k) lanes[k] += static_cast<double>(s[i + k]) * s[i + k];
  double sum = 0.0;
  for (double lane : lanes) sum += lane;
  for (; i < samples.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void removeDc(std::span<float> samples, int channels) {
  // Lane k holds channel k % channels, as kLanes is a multiple of 1 and 2.
  const std::size_t ch = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / ch;
  if (frames == 0) return;
  double lanes[kLanes] = {};
  float* s = samples.data();
  const std::size_t end = frames * ch;
  std::size_t i = 0;
  for (; i + kLanes <= end; i += kLanes)
    for (std::size_t k = 0; k < kLanes; ++k) lanes[k] += s[i + k];
  double sums[2] = {};
  for (std::size_t k = 0; k < kLanes; ++k) sums[k % ch] += lanes[k];
  for (std::size_t j = i; j < end; ++j) sums[j % ch] += s[j];
  float means[kLanes];
  for (std::size_t k = 0; k < kLanes; ++k)
    means[k] = static_cast<float>(sums[k % ch] / static_cast<double>(frames));
  for (i = 0; i + kLanes <= end; i += kLanes)
    for (std::size_t k = 0; k < kLanes; ++k) s[i + k] -= means[k];
  for (; i < end; ++i) s[i] -= means[i % ch];
}

void fadeEdges(std::span<float> samples, int channels, int fadeInFrames, int fadeOutFrames) {
  const std::size_t ch = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / ch;
  auto shape = [](std::size_t i, std::size_t n) {
    return 0.5f - 0.5f * static_cast<float>(std::cos(std::numbers::pi * static_cast<double>(i) /
                                                     static_cast<double>(n)));
  };
  const std::size_t in = std::min(frames, static_cast<std::size_t>(std::max(fadeInFrames, 0)));
  for (std::size_t i = 0; i < in; ++i)
    for (std::size_t c = 0; c < ch; ++c) samples[i * ch + c] *= shape(i, in);
  const std::size_t out = std::min(frames, static_cast<std::size_t>(std::max(fadeOutFrames, 0)));
  // The last frame lands on exactly 0.
  for (std::size_t i = 0; i < out; ++i)
    for (std::size_t c = 0; c < ch; ++c) samples[(frames - 1 - i) * ch + c] *= shape(i, out);
}

void normalize(std::span<float> samples, float peak, float maxRms) {
  const float currentPeak = peakOf(samples);
  if (currentPeak <= 0.0f) return;
  float gain = peak / currentPeak;
  if (maxRms > 0.0f) {
    const float rms = rmsOf(samples);
    if (rms * gain > maxRms) gain = maxRms / rms;
  }
  for (float& s : samples) s *= gain;
}

platform::AudioClip finishClip(std::string name, std::vector<float> samples, int channels,
                               int sampleRate, const Finish& finish) {
  // removeDc and normalize in two passes instead of five: one measures every channel's
  // sum, power and extremes, one removes the offset and scales. Lane k holds channel
  // k % channels.
  const std::size_t ch = static_cast<std::size_t>(channels);
  const std::size_t frames = samples.size() / ch;
  const std::size_t end = frames * ch;
  float* s = samples.data();
  double sum[kLanes] = {};
  double power[kLanes] = {};
  float high[kLanes] = {};
  float low[kLanes] = {};
  std::size_t i = 0;
  for (; i + kLanes <= end; i += kLanes)
    for (std::size_t k = 0; k < kLanes; ++k) {
      const float x = s[i + k];
      sum[k] += x;
      power[k] += static_cast<double>(x) * x;
      high[k] = x > high[k] ? x : high[k];
      low[k] = x < low[k] ? x : low[k];
    }
  for (std::size_t k = 0; i + k < end; ++k) {
    const float x = s[i + k];
    sum[k] += x;
    power[k] += static_cast<double>(x) * x;
    high[k] = std::max(high[k], x);
    low[k] = std::min(low[k], x);
  }
  double channelSum[2] = {}, channelPower[2] = {};
  float channelHigh[2] = {}, channelLow[2] = {};
  for (std::size_t k = 0; k < kLanes; ++k) {
    const std::size_t c = k % ch;
    channelSum[c] += sum[k];
    channelPower[c] += power[k];
    channelHigh[c] = std::max(channelHigh[c], high[k]);
    channelLow[c] = std::min(channelLow[c], low[k]);
  }
  float means[kLanes] = {};
  float peak = 0.0f;
  double meanPower = 0.0;
  for (std::size_t c = 0; c < ch && frames > 0; ++c) {
    const double mean = channelSum[c] / static_cast<double>(frames);
    peak = std::max({peak, static_cast<float>(channelHigh[c] - mean),
                     static_cast<float>(mean - channelLow[c])});
    meanPower += channelPower[c] / static_cast<double>(frames) - mean * mean;
    for (std::size_t k = c; k < kLanes; k += ch) means[k] = static_cast<float>(mean);
  }
  float gain = peak > 0.0f ? finish.peak / peak : 1.0f;
  const float rms =
      static_cast<float>(std::sqrt(std::max(0.0, meanPower) / static_cast<double>(ch)));
  if (finish.maxRms > 0.0f && rms * gain > finish.maxRms) gain = finish.maxRms / rms;
  for (i = 0; i + kLanes <= end; i += kLanes)
    for (std::size_t k = 0; k < kLanes; ++k) s[i + k] = (s[i + k] - means[k]) * gain;
  for (std::size_t k = 0; i + k < end; ++k) s[i + k] = (s[i + k] - means[k]) * gain;

  fadeEdges(samples, channels, static_cast<int>(finish.fadeInSeconds * sampleRate),
            static_cast<int>(finish.fadeOutSeconds * sampleRate));
  platform::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.channels = channels;
  clip.samples = std::move(samples);
  return clip;
}

}  // namespace content

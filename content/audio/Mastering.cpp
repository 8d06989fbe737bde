#include "content/audio/Mastering.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace content {
namespace {

// Sums and extremes run in eight independent lanes, which the compiler vectorises and
// which keep float rounding small over millions of samples. Lane k holds channel
// k % channels, as 8 is a multiple of 1 and 2.
constexpr std::size_t kLanes = 8;

// Both fades of a clip: frame i is scaled by weight(i), 1 away from the edges.
struct Fades {
  Fades(std::size_t frames, int fadeInFrames, int fadeOutFrames)
      : frames(frames),
        in(std::min(frames, static_cast<std::size_t>(std::max(fadeInFrames, 0)))),
        out(std::min(frames, static_cast<std::size_t>(std::max(fadeOutFrames, 0)))) {}

  // Raised cosine; the first and the last frame land on exactly 0.
  static float shape(std::size_t i, std::size_t n) {
    return 0.5f - 0.5f * static_cast<float>(std::cos(std::numbers::pi * static_cast<double>(i) /
                                                     static_cast<double>(n)));
  }
  float weight(std::size_t i) const {
    float w = i < in ? shape(i, in) : 1.0f;
    if (frames - 1 - i < out) w *= shape(frames - 1 - i, out);
    return w;
  }
  // Calls f(frame, weight) for every frame that a fade touches, each once.
  template <class F>
  void forEachFaded(F f) const {
    const std::size_t tail = frames - out;
    for (std::size_t i = 0; i < std::min(in, tail); ++i) f(i, weight(i));
    for (std::size_t i = tail; i < frames; ++i) f(i, weight(i));
  }
  // The frames no fade touches: [in, frames - out).
  std::size_t firstFull() const { return std::min(in, frames - out); }
  std::size_t endFull() const { return frames - out; }

  std::size_t frames;
  std::size_t in;
  std::size_t out;
};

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
  const Fades fades(samples.size() / ch, fadeInFrames, fadeOutFrames);
  fades.forEachFaded([&](std::size_t i, float w) {
    for (std::size_t c = 0; c < ch; ++c) samples[i * ch + c] *= w;
  });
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

void finishSamples(std::span<float> samples, int channels, int sampleRate, const Finish& finish) {
  // Fades first, so the level is set on what will be heard. Then two passes instead of
  // the five of removeDc and normalize: one measures every channel's sum, power and
  // extremes, one removes the offset and scales. The offset is taken out in proportion
  // to the fades, which leaves the faded ends at exactly 0.
  const std::size_t ch = static_cast<std::size_t>(channels);
  const Fades fades(samples.size() / ch, static_cast<int>(finish.fadeInSeconds * sampleRate),
                    static_cast<int>(finish.fadeOutSeconds * sampleRate));
  fadeEdges(samples, channels, static_cast<int>(fades.in), static_cast<int>(fades.out));

  const std::size_t end = fades.frames * ch;
  float* s = samples.data();
  double sum[kLanes] = {};
  double power[kLanes] = {};
  float high[kLanes] = {};
  float low[kLanes] = {};
  auto measure = [&](std::size_t k, float x) {
    sum[k] += x;
    power[k] += static_cast<double>(x) * x;
    high[k] = x > high[k] ? x : high[k];
    low[k] = x < low[k] ? x : low[k];
  };
  std::size_t i = 0;
  for (; i + kLanes <= end; i += kLanes)
    for (std::size_t k = 0; k < kLanes; ++k) measure(k, s[i + k]);
  for (std::size_t k = 0; i + k < end; ++k) measure(k, s[i + k]);

  double weights = static_cast<double>(fades.endFull() - fades.firstFull());
  fades.forEachFaded([&](std::size_t, float w) { weights += w; });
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
  for (std::size_t c = 0; c < ch && weights > 0.0; ++c) {
    const double mean = channelSum[c] / weights;
    peak = std::max({peak, static_cast<float>(channelHigh[c] - mean),
                     static_cast<float>(mean - channelLow[c])});
    meanPower += channelPower[c] / static_cast<double>(fades.frames) - mean * mean;
    for (std::size_t k = c; k < kLanes; k += ch) means[k] = static_cast<float>(mean);
  }
  float gain = peak > 0.0f ? finish.peak / peak : 1.0f;
  const float rms =
      static_cast<float>(std::sqrt(std::max(0.0, meanPower) / static_cast<double>(ch)));
  if (finish.maxRms > 0.0f && rms * gain > finish.maxRms) gain = finish.maxRms / rms;

  // The untouched middle in lanes (it starts on a whole frame, so lane k is channel
  // k % channels again); the faded edges frame by frame.
  const std::size_t first = fades.firstFull() * ch;
  const std::size_t last = fades.endFull() * ch;
  i = first;
  for (; i + kLanes <= last; i += kLanes)
    for (std::size_t k = 0; k < kLanes; ++k) s[i + k] = (s[i + k] - means[k]) * gain;
  for (; i < last; ++i) s[i] = (s[i] - means[i % ch]) * gain;
  fades.forEachFaded([&](std::size_t frame, float w) {
    for (std::size_t c = 0; c < ch; ++c)
      s[frame * ch + c] = (s[frame * ch + c] - means[c] * w) * gain;
  });
}

platform::AudioClip makeClip(std::string name, std::span<const float> samples, int channels,
                             int sampleRate) {
  platform::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.channels = channels;
  clip.samples.resize(samples.size());
  std::transform(samples.begin(), samples.end(), clip.samples.begin(), platform::sampleFromFloat);
  return clip;
}

platform::AudioClip finishClip(std::string name, std::vector<float> samples, int channels,
                               int sampleRate, const Finish& finish) {
  finishSamples(samples, channels, sampleRate, finish);
  return makeClip(std::move(name), samples, channels, sampleRate);
}

}  // namespace content

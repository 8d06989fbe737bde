/*
 * Turns stored clips into float samples and measures them, so that tests can compare plain
 * numbers. Extraction goes through one scaling helper, and most measurements then take the
 * resulting vectors, whether a whole clip, one channel or a mono mix. The step measurement reads
 * the clip directly because it needs the channel layout.
 */
#include "tests/content/audio/ClipChecks.h"

#include <algorithm>
#include <cmath>

namespace audiotest {

namespace {

float at(const platform::AudioClip& clip, std::size_t i) {
  return static_cast<float>(clip.samples[i]) / 32767.0f;
}

}  // namespace

std::vector<float> samplesOf(const platform::AudioClip& clip) {
  std::vector<float> out(clip.samples.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = at(clip, i);
  return out;
}

std::vector<float> channelSlice(const platform::AudioClip& clip, int channel, double fromSeconds,
                                double seconds) {
  const std::size_t frames = clip.frames();
  // Capping the start at the clip's end keeps the subtraction below from wrapping, and a start
  // past the end gives an empty slice. Times must not be negative, since they are cast to an
  // unsigned type.
  const auto first = std::min(frames, static_cast<std::size_t>(fromSeconds * clip.sampleRate));
  const auto count = std::min(frames - first, static_cast<std::size_t>(seconds * clip.sampleRate));
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i)
    out[i] = at(clip, (first + i) * static_cast<std::size_t>(clip.channels) +
                          static_cast<std::size_t>(channel));
  return out;
}

std::vector<float> monoMix(const platform::AudioClip& clip) {
  std::vector<float> out(clip.frames(), 0.0f);
  const auto ch = static_cast<std::size_t>(clip.channels);
  for (std::size_t i = 0; i < out.size(); ++i)
    for (std::size_t c = 0; c < ch; ++c) out[i] += at(clip, i * ch + c) / static_cast<float>(ch);
  return out;
}

float peak(const std::vector<float>& samples) {
  float p = 0;
  for (float s : samples) p = std::max(p, std::abs(s));
  return p;
}

float rms(const std::vector<float>& samples) {
  if (samples.empty()) return 0;
  // Summed in double so that a long clip doesn't lose its small terms to float rounding.
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

double mean(const std::vector<float>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  for (float s : samples) sum += s;
  return sum / static_cast<double>(samples.size());
}

// Zero counts as positive, so touching it from above is no crossing. A sine crosses twice a
// period: 110 Hz gives about 220, and callers halve the result for a pitch.
double crossingRate(const std::vector<float>& samples, int sampleRate) {
  if (samples.size() < 2) return 0;
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i)
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  return crossings * static_cast<double>(sampleRate) / static_cast<double>(samples.size());
}

// The means are not removed, so a shared offset raises the result. Silence in either signal gives
// 0 instead of a division by zero.
double correlation(const std::vector<float>& a, const std::vector<float>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    ab += static_cast<double>(a[i]) * b[i];
    aa += static_cast<double>(a[i]) * a[i];
    bb += static_cast<double>(b[i]) * b[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

float largestStep(const platform::AudioClip& clip) {
  const auto ch = static_cast<std::size_t>(clip.channels);
  float step = 0;
  // Samples are interleaved, so the same channel's previous sample lies one whole frame back.
  for (std::size_t i = ch; i < clip.samples.size(); ++i)
    step = std::max(step, std::abs(at(clip, i) - at(clip, i - ch)));
  return step;
}

}  // namespace audiotest

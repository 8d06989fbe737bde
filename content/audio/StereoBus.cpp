/*
 * Mixes sounds into an interleaved stereo buffer and gathers what they send to the echo in a
 * separate mono track. That track is cut into blocks of 32768 frames, which echoFrames() runs
 * through the echo strictly in order, adding the result to the same mix. Sounds therefore go in
 * first, and echoUpTo() may follow as soon as nothing earlier will be sent.
 */
#include "content/audio/StereoBus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

// Each of samples, frames and sendBlocks is computed from the one before, so their order of
// declaration in the class matters. Block counts round up: 100000 frames need 4 blocks.
StereoBus::StereoBus(double seconds, int sampleRate, const EchoSettings& echoSettings)
    : sampleRate(sampleRate),
      samples(2 * static_cast<std::size_t>(std::ceil(seconds * sampleRate)), 0.0f),
      frames(samples.size() / 2),
      sendBlocks((frames + kBlockFrames - 1) / kBlockFrames),
      echo(2, echoSettings, sampleRate) {}

void addPanned(std::span<float> stereo, std::span<const float> mono, float pan, float gain) {
  // Pan 0 gives an angle of 45 degrees and about 0.707 on both sides, whose squares add up to 1.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
  const float left = gain * static_cast<float>(std::cos(angle));
  const float right = gain * static_cast<float>(std::sin(angle));
  const std::size_t n = std::min(mono.size(), stereo.size() / 2);
  const float* in = mono.data();
  float* out = stereo.data();
  for (std::size_t i = 0; i < n; ++i) {
    out[2 * i] += left * in[i];
    out[2 * i + 1] += right * in[i];
  }
}

template <class Value>
void StereoBus::send(std::size_t first, std::size_t count, Value valueAt) {
  // Skips frames already echoed: with echoed at 150, a send of 200 frames from 100 starts at its
  // 50th.
  std::size_t done = first < echoed ? std::min(count, echoed - first) : 0;
  while (done < count) {
    const std::size_t frame = first + done;
    const std::size_t offset = frame % kBlockFrames;
    const std::size_t n = std::min(count - done, kBlockFrames - offset);
    std::vector<float>& block = sendBlocks[frame / kBlockFrames];
    if (block.empty()) block.assign(kBlockFrames, 0.0f);
    float* wet = block.data() + offset;
    for (std::size_t i = 0; i < n; ++i) wet[i] += valueAt(done + i);
    done += n;
  }
}

void StereoBus::add(std::span<const float> mono, double start, float gain, float pan, float echo) {
  const std::size_t first = static_cast<std::size_t>(std::max(0.0, std::round(start * sampleRate)));
  if (first >= frames) return;
  const std::size_t n = std::min(mono.size(), frames - first);
  addPanned(std::span<float>(samples).subspan(2 * first), mono.first(n), pan, gain);
  if (echo <= 0.0f) return;
  const float level = gain * echo;
  const float* in = mono.data();
  send(first, n, [&](std::size_t i) { return level * in[i]; });
}

void StereoBus::addStereo(std::span<const float> stereo, double start, float gain, float echo) {
  const std::size_t first = static_cast<std::size_t>(std::max(0.0, std::round(start * sampleRate)));
  if (first >= frames) return;
  const std::size_t n = std::min(stereo.size() / 2, frames - first);
  const float* in = stereo.data();
  float* out = samples.data() + 2 * first;
  for (std::size_t i = 0; i < 2 * n; ++i) out[i] += gain * in[i];
  if (echo <= 0.0f) return;
  // A centred mono sound sends as much as through add().
  const float level = gain * echo * std::numbers::sqrt2_v<float> / 2.0f;
  // A centred sound m lies as 0.707 m in each channel; the sum, 1.414 m, times 0.707 gives m
  // again.
  send(first, n, [&](std::size_t i) { return level * (in[2 * i] + in[2 * i + 1]); });
}

void StereoBus::echoUpTo(double seconds) {
  echoFrames(static_cast<std::size_t>(std::max(0.0, std::floor(seconds * sampleRate))));
}

void StereoBus::echoFrames(std::size_t end) {
  end = std::min(end, frames);
  while (echoed < end) {
    const std::size_t index = echoed / kBlockFrames;
    const std::size_t offset = echoed % kBlockFrames;
    const std::size_t n = std::min(end - echoed, kBlockFrames - offset);
    std::vector<float>& block = sendBlocks[index];
    // The echo has to be fed silence too, or earlier sounds would stop ringing across an empty
    // block.
    if (block.empty() && silence.empty()) silence.assign(kBlockFrames, 0.0f);
    const std::vector<float>& input = block.empty() ? silence : block;
    echo.add(std::span<const float>(input).subspan(offset, n),
             std::span<float>(samples).subspan(2 * echoed, 2 * n));
    echoed += n;
    // Swapping with an empty vector gives the memory back, which clear() would not. A block echoed
    // only in part is kept, as its rest may still be written.
    if (echoed % kBlockFrames == 0) std::vector<float>().swap(block);
  }
}

}  // namespace content

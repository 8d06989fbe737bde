#include "content/audio/Envelope.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace content {
namespace {

float heldLevel(const Envelope& e, float t) {
  if (t < e.attack) return t / e.attack;
  if (e.decay <= 0.0f) return 1.0f;
  return e.sustain + (1.0f - e.sustain) * std::exp(-(t - e.attack) / e.decay);
}

}  // namespace

float Envelope::levelAt(float t, float held) const {
  if (t < 0.0f) return 0.0f;
  if (t < held) return heldLevel(*this, t);
  if (t >= held + release) return 0.0f;
  const float start = heldLevel(*this, held);
  const float x = 1.0f - (t - held) / release;
  return start * x * x;  // quadratic: soft like an exponential, yet it lands on 0
}

void Envelope::apply(std::span<float> note, float held, int sampleRate) const {
  // The curve is smooth between the ends of attack and hold, so it is evaluated every
  // few samples and joined by straight lines; that keeps exp() out of the per-sample
  // loop. Segments never straddle those two corners.
  constexpr std::size_t kStep = 32;
  const auto frameAt = [&](float seconds) {
    return std::min(note.size(), static_cast<std::size_t>(std::ceil(seconds * sampleRate)));
  };
  const std::size_t corners[] = {frameAt(std::min(attack, held)), frameAt(held)};
  const std::size_t end = frameAt(length(held));
  const float dt = 1.0f / static_cast<float>(sampleRate);
  float from = levelAt(0.0f, held);
  for (std::size_t i = 0; i < end;) {
    std::size_t next = std::min(i + kStep, end);
    for (std::size_t corner : corners)
      if (corner > i) next = std::min(next, corner);
    const std::size_t n = next - i;
    const float to = levelAt(static_cast<float>(next) * dt, held);
    if (from != 1.0f || to != 1.0f) {
      const int count = static_cast<int>(n);  // an int converts to float in vector registers
      const float slope = (to - from) / static_cast<float>(count);
      float* block = note.data() + i;
      for (int k = 0; k < count; ++k) block[k] *= from + slope * static_cast<float>(k);
    }
    from = to;
    i = next;
  }
  std::fill(note.begin() + static_cast<std::ptrdiff_t>(end), note.end(), 0.0f);
}

}  // namespace content

/*
 * Checks the two sine generators by calling them on plain float buffers and reading the samples
 * back. The damped sine is compared point by point with a curve computed directly from sin and
 * pow, then tried at its limits: existing content, the inaudible tail and pitches too high for the
 * rate. The gliding sine has no such reference curve here, so its pitch is estimated by counting
 * zero crossings.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "content/audio/Oscillator.h"

namespace {

using content::addDampedSine;
using content::addGlidingSine;

constexpr int kRate = 44100;

struct ToneCase {
  double frequency;
  float decay;  // seconds to -60 dB; 0 holds
  double phase;
};

class DampedSine : public testing::TestWithParam<ToneCase> {};

// The fast recurrence must stay on the exact curve for seconds, at any pitch and decay.
TEST_P(DampedSine, FollowsTheExactDecayingSine) {
  const auto [frequency, decay, phase] = GetParam();
  std::vector<float> out(3 * kRate, 0.0f);
  addDampedSine(out, frequency, 0.5f, decay, kRate, phase);
  for (std::size_t n = 0; n < out.size(); n += 7) {
    const double t = static_cast<double>(n) / kRate;
    // At t = decay the level is 1e-3, which is -60 dB; with a decay of 1.5 s it is about 0.032 at
    // 0.75 s.
    const double level = decay > 0 ? std::pow(1e-3, t / decay) : 1.0;
    // The level only falls, so nothing after this point needs checking.
    if (level < 2e-3) break;  // near where the partial is dropped
    const double expected = 0.5 * level * std::sin(2 * std::numbers::pi * frequency * t + phase);
    ASSERT_NEAR(out[n], expected, 2e-4) << "sample " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DampedSine,
                         testing::Values(ToneCase{41.2, 0.0f, 0.0}, ToneCase{440.0, 0.0f, 1.0},
                                         ToneCase{261.6, 1.5f, 0.0}, ToneCase{1318.5, 0.3f, 0.5},
                                         ToneCase{7040.0, 0.05f, 0.0}));

TEST(DampedSineLimits, AddsToWhatIsThereAndStopsOnceInaudible) {
  std::vector<float> out(kRate, 0.25f);
  addDampedSine(out, 440.0, 1.0f, 0.1f, kRate);
  EXPECT_NEAR(out[0], 0.25f, 1e-6f);  // sin(0)
  // Past -60 dB (0.1 s) it is no longer computed: the rest is left as it was.
  for (std::size_t n = static_cast<std::size_t>(0.11 * kRate); n < out.size(); ++n)
    ASSERT_EQ(out[n], 0.25f) << n;
}

TEST(DampedSineLimits, LeavesOutPitchesAtOrAboveHalfTheRate) {
  std::vector<float> out(100, 0.0f);
  addDampedSine(out, 0.5 * kRate, 1.0f, 0.0f, kRate);
  addDampedSine(out, 30000.0, 1.0f, 0.0f, kRate);
  for (float s : out) ASSERT_EQ(s, 0.0f);
}

TEST(GlidingSine, SlidesFromTheStartPitchToTheEndPitch) {
  std::vector<float> out(kRate / 2, 0.0f);
  addGlidingSine(out, 400.0, 100.0, 0.02, 1.0f, 0.0f, kRate);
  auto crossings = [&](double from, double to) {
    int count = 0;
    // Starts one sample late because each step looks back at n - 1.
    for (auto n = static_cast<std::size_t>(from * kRate) + 1;
         n < static_cast<std::size_t>(to * kRate); ++n)
      if ((out[n - 1] < 0) != (out[n] < 0)) ++count;
    // A sine crosses zero twice per cycle, so 40 crossings in 0.2 s mean 100 Hz.
    return count / (2.0 * (to - from));
  };
  // In 10 ms this takes at least six crossings, which count as 300 Hz; five would give 250.
  EXPECT_GT(crossings(0.0, 0.01), 280.0);
  EXPECT_NEAR(crossings(0.3, 0.5), 100.0, 5.0);
}

}  // namespace

// The master stage: its gain on a sound under the ceiling, exactly, kLookahead frames late; a loud
// sound held under the ceiling everywhere, its gain falling smoothly and recovering after.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/MasterStage.h"

namespace platform {
namespace {

constexpr int kRate = 44100;
constexpr std::size_t kLate = MasterStage::kLookahead;

// Interleaved stereo: a sine of `amplitude` at `hz` on the left, the same inverted on the right.
std::vector<float> sine(double hz, float amplitude, std::size_t frames) {
  std::vector<float> s(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    s[2 * i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / kRate));
    s[2 * i + 1] = -s[2 * i];
  }
  return s;
}

TEST(MasterStage, GivesAQuietSoundItsGainLate) {
  MasterStage master({.gain = 4.0f, .ceiling = 0.8f}, kRate);
  const std::vector<float> in = sine(440.0, 0.19f, 4410);  // 0.76 after the gain
  std::vector<float> out = in;
  master.process(out);
  for (std::size_t i = 0; i < kLate; ++i) ASSERT_EQ(out[2 * i], 0.0f);
  for (std::size_t i = kLate; i < 4410; ++i) {
    ASSERT_FLOAT_EQ(out[2 * i], 4.0f * in[2 * (i - kLate)]) << i;
    ASSERT_FLOAT_EQ(out[2 * i + 1], 4.0f * in[2 * (i - kLate) + 1]) << i;
  }
  EXPECT_EQ(master.reduction(), 1.0f);
}

struct LoudCase {
  const char* name;
  double hz;
  float amplitude;  // before the gain
};

class MasterLimits : public testing::TestWithParam<LoudCase> {};

// Quiet, then a sudden burst far over the ceiling, then quiet again: frame by frame, and the same
// in blocks of changing sizes.
TEST_P(MasterLimits, NeverPassesTheCeilingAndRecovers) {
  const float ceiling = 0.841f;
  const MasterSettings settings{.gain = 4.5f, .ceiling = ceiling, .releaseSeconds = 0.25f};
  std::vector<float> signal = sine(GetParam().hz, 0.1f, kRate);
  const std::vector<float> burst = sine(GetParam().hz, GetParam().amplitude, kRate / 2);
  std::copy(burst.begin(), burst.end(), signal.begin() + kRate / 4 * 2);
  const std::vector<float> tail = sine(GetParam().hz, 0.1f, 3 * kRate);
  signal.insert(signal.end(), tail.begin(), tail.end());
  const std::size_t frames = signal.size() / 2;

  std::vector<float> inBlocks = signal;
  MasterStage blocks(settings, kRate);
  for (std::size_t at = 0, block = 1; at < frames; at += block, block = block * 3 % 997 + 1)
    blocks.process(std::span<float>(inBlocks).subspan(2 * at, 2 * std::min(block, frames - at)));

  MasterStage master(settings, kRate);
  float previousGain = 1.0f;
  float largestDrop = 0.0f;
  for (std::size_t at = 0; at < frames; ++at) {
    master.process(std::span<float>(signal).subspan(2 * at, 2));
    largestDrop = std::max(largestDrop, previousGain - master.reduction());
    previousGain = master.reduction();
  }
  EXPECT_TRUE(inBlocks == signal);
  EXPECT_LE(*std::max_element(signal.begin(), signal.end()), ceiling);
  EXPECT_GE(*std::min_element(signal.begin(), signal.end()), -ceiling);
  // The burst was limited, and the gain fell over the look-ahead rather than in one step.
  EXPECT_GT(largestDrop, 0.0f);
  EXPECT_LE(largestDrop, 1.0f / static_cast<float>(kLate + 1));
  // Seconds after the burst the quiet sound has its full gain again.
  EXPECT_GT(master.reduction(), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Table, MasterLimits,
                         testing::Values(LoudCase{"LowAndTwiceOver", 60.0, 0.4f},
                                         LoudCase{"MiddleAndTenTimesOver", 1000.0, 1.9f},
                                         LoudCase{"HighAndFullScale", 9000.0, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform

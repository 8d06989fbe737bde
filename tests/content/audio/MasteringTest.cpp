#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "content/audio/Mastering.h"
#include "tests/content/audio/ClipChecks.h"

namespace {

// A stereo tone riding on a different offset in each channel.
std::vector<float> offsetTone(std::size_t frames) {
  std::vector<float> s(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const float tone =
        0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 220.0 * i / 44100));
    s[2 * i] = tone + 0.2f;
    s[2 * i + 1] = tone - 0.1f;
  }
  return s;
}

TEST(FinishClip, RemovesTheOffsetFadesBothEndsAndSetsThePeak) {
  const platform::AudioClip clip =
      content::finishClip("tone", offsetTone(44100), 2, 44100,
                          {.fadeInSeconds = 0.01f, .fadeOutSeconds = 0.1f, .peak = 0.6f});
  EXPECT_EQ(clip.name, "tone");
  EXPECT_EQ(clip.channels, 2);
  EXPECT_EQ(clip.frames(), 44100u);
  for (int channel : {0, 1})
    EXPECT_LT(std::abs(audiotest::mean(audiotest::channelSlice(clip, channel, 0, 1))), 2e-3);
  // Within half a 16-bit step of the peak asked for.
  EXPECT_NEAR(audiotest::peak(audiotest::samplesOf(clip)), 0.6f, 0.5f / 32767.0f + 1e-6f);
  for (std::int16_t edge :
       {clip.samples[0], clip.samples[1], clip.samples[88198], clip.samples[88199]})
    EXPECT_EQ(edge, 0);
  // Half way through the fade out the level is half of the full one (peaks over one
  // period of the tone).
  const double period = 1.0 / 220.0;
  const float full = audiotest::peak(audiotest::channelSlice(clip, 0, 0.5, period));
  const float faded =
      audiotest::peak(audiotest::channelSlice(clip, 0, 1.0 - 0.05 - period / 2, period));
  EXPECT_NEAR(faded / full, 0.5f, 0.05f);
}

TEST(FinishClip, SetsTheLevelOnWhatIsHeardAfterTheFades) {
  // A loud tick at the very start is faded away; the tone behind it sets the level.
  std::vector<float> s = offsetTone(44100);
  s[4] = 1.0f;
  const platform::AudioClip clip =
      content::finishClip("tone", std::move(s), 2, 44100, {.fadeInSeconds = 0.01f, .peak = 0.6f});
  EXPECT_NEAR(audiotest::peak(audiotest::channelSlice(clip, 0, 0.5, 0.01)), 0.6f, 0.01f);
  EXPECT_LT(std::abs(audiotest::samplesOf(clip)[4]), 0.01f);
}

struct LevelCase {
  float peak;
  float maxRms;
  float expectedPeak;
};

class Normalize : public testing::TestWithParam<LevelCase> {};

// A full-scale sine has an RMS of peak / sqrt(2).
TEST_P(Normalize, ReachesThePeakUnlessThatIsTooLoud) {
  std::vector<float> s(4410);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = 0.1f * static_cast<float>(std::sin(2 * std::numbers::pi * 100.0 * i / 44100));
  content::normalize(s, GetParam().peak, GetParam().maxRms);
  EXPECT_NEAR(audiotest::peak(s), GetParam().expectedPeak, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, Normalize,
                         testing::Values(LevelCase{0.7f, 0.0f, 0.7f}, LevelCase{0.7f, 0.6f, 0.7f},
                                         LevelCase{0.7f, 0.3f, 0.3f * std::numbers::sqrt2_v<float>},
                                         LevelCase{0.05f, 0.0f, 0.05f}));

TEST(Normalize, LeavesSilenceSilent) {
  std::vector<float> s(100, 0.0f);
  content::normalize(s, 0.7f);
  for (float v : s) ASSERT_EQ(v, 0.0f);
}

}  // namespace

/*
 * Checks the built sound effects on two levels: each clip against its row in a table of names and
 * length limits, and clips against one another. The tests look clips up by enum value in one
 * shared list that is built on first use, then measure samples with the helpers from ClipChecks.h.
 * Loudness when many cards start together is measured on a real mixer's output, because it depends
 * on how sounds add up and not on one clip alone. Pitch is compared as ratios of zero-crossing
 * rates, so no test depends on an exact frequency.
 */
#include <cmath>
#include <memory>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "content/audio/SoundEffects.h"
#include "platform/audio/AudioMixer.h"
#include "tests/content/audio/ClipChecks.h"

namespace {

using audiotest::channelSlice;
using content::SoundEffect;

// Built once on the first call and kept for the rest of the run, so the tests do not synthesise
// the clips again; the reference stays valid throughout.
const std::vector<platform::AudioClip>& effects() {
  static const std::vector<platform::AudioClip> built = content::buildSoundEffects();
  return built;
}

// The enum's value is the index into the list, so the two orders must agree; at() throws if a
// value has no clip.
const platform::AudioClip& effect(SoundEffect which) {
  return effects().at(static_cast<std::size_t>(which));
}

// One row of expectations. Both length limits are inclusive, and the name serves as the clip's
// expected name and as the test's suffix.
struct EffectCase {
  SoundEffect which;
  const char* name;
  double minSeconds;
  double maxSeconds;
};

// The deal plays its sound once every 0.1 s, so that one must be over by then.
const EffectCase kEffects[] = {
    {SoundEffect::Knock, "knock", 0.2, 0.8},
    {SoundEffect::Card, "card", 0.05, 0.3},
    {SoundEffect::Deal, "deal", 0.03, 0.1},
    {SoundEffect::MatchWon, "matchWon", 1.0, 3.0},
    {SoundEffect::MatchLost, "matchLost", 1.0, 3.0},
    {SoundEffect::OpponentKnock, "opponentKnock", 0.2, 0.8},
    // A hand's stings: shorter than the match's clips, over before the hand-score menu has slid in.
    {SoundEffect::HandWon, "handWon", 0.4, 1.0},
    {SoundEffect::HandLost, "handLost", 0.4, 1.0},
    {SoundEffect::Gin, "gin", 0.6, 1.5},
};

class EachEffect : public testing::TestWithParam<EffectCase> {};

TEST(SoundEffects, AreNineMonoClipsAtTheMixerRate) {
  ASSERT_EQ(effects().size(), static_cast<std::size_t>(content::kSoundEffectCount));
  for (const auto& clip : effects()) {
    EXPECT_EQ(clip.channels, 1) << clip.name;
    EXPECT_EQ(clip.sampleRate, 44100) << clip.name;
  }
}

TEST_P(EachEffect, SitsAtItsPlaceInTheTableUnderItsName) {
  EXPECT_EQ(effect(GetParam().which).name, GetParam().name);
}

TEST_P(EachEffect, IsShort) {
  const auto& clip = effect(GetParam().which);
  EXPECT_GE(clip.length(), GetParam().minSeconds);
  EXPECT_LE(clip.length(), GetParam().maxSeconds);
}

TEST_P(EachEffect, IsClearlyAudibleWithHeadroom) {
  // The RMS floor is needed beside the peak floor: a single loud spike in a silent clip would pass
  // the peak check alone.
  const auto samples = audiotest::samplesOf(effect(GetParam().which));
  EXPECT_GT(audiotest::rms(samples), 0.03f);
  EXPECT_GT(audiotest::peak(samples), 0.5f);
  EXPECT_LE(audiotest::peak(samples), 0.708f);  // -3 dBFS
}

TEST_P(EachEffect, StartsAndEndsOnSilence) {
  const auto& clip = effect(GetParam().which);
  const auto samples = audiotest::samplesOf(clip);
  ASSERT_FALSE(samples.empty());
  EXPECT_LT(std::abs(samples.front()), 1e-3f);
  EXPECT_LT(std::abs(samples.back()), 1e-3f);
  // The last 3 ms, about 132 samples, must be quiet as a whole, since a clip cut off abruptly
  // could still happen to end on a zero sample.
  EXPECT_LT(audiotest::rms(channelSlice(clip, 0, clip.length() - 0.003, 0.003)), 0.01f);
}

TEST_P(EachEffect, HasNoOffset) {
  EXPECT_LT(std::abs(audiotest::mean(audiotest::samplesOf(effect(GetParam().which)))), 2e-3);
}

// GoogleTest needs these suffixes to be unique and made of letters, digits or underscores, which
// limits the names in the table.
INSTANTIATE_TEST_SUITE_P(Table, EachEffect, testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundEffects, DifferFromEachOther) {
  // Starting at a + 1 takes each pair once and skips a clip against itself, which would correlate
  // fully; the absolute value also catches an inverted copy.
  for (std::size_t a = 0; a < effects().size(); ++a)
    for (std::size_t b = a + 1; b < effects().size(); ++b)
      EXPECT_LT(std::abs(audiotest::correlation(audiotest::samplesOf(effects()[a]),
                                                audiotest::samplesOf(effects()[b]))),
                0.5)
          << effects()[a].name << " and " << effects()[b].name;
}

TEST(SoundEffects, AreTheSameOnEveryBuild) {
  const auto again = content::buildSoundEffects();
  ASSERT_EQ(again.size(), effects().size());
  for (std::size_t i = 0; i < again.size(); ++i)
    EXPECT_EQ(again[i].samples, effects()[i].samples) << again[i].name;
}

// Peak of the mixer's output for `starts` one-shots of the effect in one frame at the game's card
// volume.
float mixedPeak(SoundEffect which, int starts) {
  platform::AudioMixer mixer;
  platform::AudioSource source(mixer);
  const auto clip = std::make_shared<const platform::AudioClip>(effect(which));
  // All starts come before the single render call, so the copies overlap from the same frame.
  for (int i = 0; i < starts; ++i) source.playOneShot(clip, 0.1f);
  // Two floats per frame for stereo output, enough to cover the whole clip in one block.
  std::vector<float> out(2 * clip->frames());
  mixer.render(std::span<float>(out));
  return audiotest::peak(out);
}

// When the sorted hand flies to its spots, ten card sounds start in one frame.
TEST(SoundEffects, TenCardsLaidOutAtOncePeakWithinSixDecibelsOfOneDealtCard) {
  // A factor of 2 in amplitude is about 6 dB; ten identical clips simply added would peak at ten
  // times one.
  EXPECT_LE(mixedPeak(SoundEffect::Card, 10), 2.0f * mixedPeak(SoundEffect::Deal, 1));
}

// How high a sound is, told by its zero crossings.
double pitchOf(SoundEffect which, double from, double seconds) {
  const auto& clip = effect(which);
  // A pure tone crosses zero twice per period, so 200 Hz gives about 400; callers compare only
  // ratios, where that factor cancels.
  return audiotest::crossingRate(channelSlice(clip, 0, from, seconds), clip.sampleRate);
}

TEST(SoundEffects, TheOpponentKnocksLowerThanThePlayer) {
  EXPECT_LT(pitchOf(SoundEffect::OpponentKnock, 0.0, 0.1),
            0.8 * pitchOf(SoundEffect::Knock, 0.0, 0.1));
}

TEST(SoundEffects, AWonMatchRisesAndALostOneFalls) {
  EXPECT_GT(pitchOf(SoundEffect::MatchWon, 0.5, 0.4),
            1.3 * pitchOf(SoundEffect::MatchWon, 0.0, 0.08));
  EXPECT_LT(pitchOf(SoundEffect::MatchLost, 1.0, 0.6),
            0.8 * pitchOf(SoundEffect::MatchLost, 0.0, 0.25));
}

}  // namespace

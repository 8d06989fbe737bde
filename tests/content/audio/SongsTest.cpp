#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/audio/Arranger.h"
#include "content/audio/Songs.h"
#include "tests/content/audio/ClipChecks.h"

namespace {

using audiotest::channelSlice;

// Built on the first call and then shared by the tests in this process, so no test may depend on
// changing a song.
const std::vector<platform::AudioClip>& songs() {
  static const std::vector<platform::AudioClip> built = content::buildSongs();
  return built;
}

class EachSong : public testing::TestWithParam<std::size_t> {
 protected:
  // An index past the last song throws here and fails the test.
  const platform::AudioClip& song() const { return songs().at(GetParam()); }
};

TEST(Songs, AreAtLeastSixWithTheirOwnNames) {
  ASSERT_GE(songs().size(), 6u);
  std::set<std::string> names;
  for (const auto& song : songs()) {
    EXPECT_FALSE(song.name.empty());
    names.insert(song.name);
  }
  EXPECT_EQ(names.size(), songs().size());
}

TEST_P(EachSong, IsStereoAtTheMixerRate) {
  EXPECT_EQ(song().channels, 2);
  EXPECT_EQ(song().sampleRate, 44100);
  // Samples are interleaved, so a stereo clip holds two of them per frame.
  EXPECT_EQ(song().samples.size(), 2 * song().frames());
}

// Made in blocks of any size, as a sound device asks for them, a song is the same sample for
// sample as made whole: a block of one frame, odd sizes, the mixer's and a second's.
TEST_P(EachSong, IsTheSameMadeInBlocksOfAnySize) {
  content::SongPlan plan = content::songPlans().at(GetParam());
  const std::vector<float> whole = content::renderSongSamples(plan);
  ASSERT_EQ(whole.size(), 2 * plan.frames);
  for (std::size_t block : {777u, 1024u, 44100u})
    EXPECT_TRUE(content::renderSongSamples(plan, block) == whole) << "blocks of " << block;
  // One frame at a time over the first bars (the whole song so would take long).
  plan.sections.resize(2);
  plan.frames = 0;
  EXPECT_TRUE(content::renderSongSamples(plan, 1) == content::renderSongSamples(plan));
}

// Only the notes sounding are held, never the song: a few dozen at most at any moment.
TEST_P(EachSong, HoldsOnlyTheNotesSounding) {
  const content::SongPlan plan = content::songPlans().at(GetParam());
  content::SongStream stream(plan);
  std::vector<float> block(2 * 1024);
  std::size_t most = 0;
  for (std::size_t at = 0; at < stream.frames(); at += 1024) {
    stream.read(block);
    most = std::max(most, stream.notesSounding());
  }
  EXPECT_GT(most, 2u);
  EXPECT_LT(most, 48u);
  EXPECT_EQ(stream.notesSounding(), 0u);
}

TEST_P(EachSong, LastsHalfAMinuteOrMore) {
  EXPECT_GE(song().length(), 30.0);
  EXPECT_LE(song().length(), 90.0);
}

// A player that nobody hears times the songs by their plans, and must keep the times of one
// that is heard.
TEST_P(EachSong, LastsAsLongAsItsPlanSays) {
  const content::SongPlan plan = content::songPlans().at(GetParam());
  EXPECT_EQ(song().frames(), plan.frames);
  // The plan's length is where the song's render ends it itself, to within a few samples of
  // floating point (10 ms): a song changed without its length fails here.
  content::SongPlan unmeasured = plan;
  unmeasured.frames = 0;
  const auto natural = static_cast<double>(content::renderSong(unmeasured).frames());
  EXPECT_NEAR(natural, static_cast<double>(plan.frames), 441.0)
      << song().name << ": the plan's frames must be the render's";
}

TEST_P(EachSong, PlaysThroughoutWithoutGaps) {
  // Every two seconds from the first note to the closing chord carry music.
  for (double t = 0.5; t + 2.0 < song().length() - 8.0; t += 2.0) {
    // The last 8 s are left to the ending: in a 60 s song the last window checked starts at 48.5
    // s.
    const auto left = channelSlice(song(), 0, t, 2.0);
    const auto right = channelSlice(song(), 1, t, 2.0);
    EXPECT_GT(audiotest::rms(left) + audiotest::rms(right), 0.04f) << "at " << t << " s";
  }
}

TEST_P(EachSong, NeverClipsAndKeepsHeadroom) {
  const auto samples = audiotest::samplesOf(song());
  EXPECT_LE(audiotest::peak(samples), 0.708f);  // -3 dBFS
  // The lower bound keeps a nearly silent song from passing as one with headroom.
  EXPECT_GT(audiotest::peak(samples), 0.4f);
}

TEST_P(EachSong, StartsAndEndsOnSilenceSoSongsFollowWithoutAClick) {
  const auto s = audiotest::samplesOf(song());
  ASSERT_GE(s.size(), 4u);
  // These four are the left and right samples of the first and the last frame.
  for (float edge : {s[0], s[1], s[s.size() - 2], s[s.size() - 1]})
    EXPECT_LT(std::abs(edge), 1e-3f);
  for (int channel : {0, 1}) {
    EXPECT_LT(audiotest::rms(channelSlice(song(), channel, 0.0, 0.005)), 1e-3f);
    EXPECT_LT(audiotest::rms(channelSlice(song(), channel, song().length() - 0.05, 0.05)), 2e-3f);
  }
}

TEST_P(EachSong, HasNoClicks) { EXPECT_LT(audiotest::largestStep(song()), 0.2f); }

TEST_P(EachSong, HasNoOffsetInEitherChannel) {
  // A length of 1e9 seconds is far more than any song has, and so asks for the whole channel.
  for (int channel : {0, 1})
    EXPECT_LT(std::abs(audiotest::mean(channelSlice(song(), channel, 0.0, 1e9))), 1e-3);
}

TEST_P(EachSong, IsRealStereo) {
  const auto left = channelSlice(song(), 0, 0.0, 1e9);
  const auto right = channelSlice(song(), 1, 0.0, 1e9);
  // One signal copied to both channels would correlate at 1.
  EXPECT_LT(audiotest::correlation(left, right), 0.995);
}

INSTANTIATE_TEST_SUITE_P(Table, EachSong, testing::Values(0u, 1u, 2u, 3u, 4u, 5u));

TEST(Songs, DifferFromEachOther) {
  for (std::size_t a = 0; a < songs().size(); ++a)
    for (std::size_t b = a + 1; b < songs().size(); ++b)
      EXPECT_LT(std::abs(audiotest::correlation(audiotest::monoMix(songs()[a]),
                                                audiotest::monoMix(songs()[b]))),
                0.2)
          << songs()[a].name << " and " << songs()[b].name;
}

TEST(Songs, AreAboutEquallyLoudSoNoneJumpsOutAfterTheOther) {
  // Both start at the opposite end of the range, so the first song sets them. A silent song fails
  // the test as well, since dividing by zero gives infinity or NaN and neither is below the limit.
  float quietest = 1.0f;
  float loudest = 0.0f;
  for (const auto& song : songs()) {
    const float level = audiotest::rms(audiotest::monoMix(song));
    quietest = std::min(quietest, level);
    loudest = std::max(loudest, level);
  }
  EXPECT_LT(loudest / quietest, 1.41f);  // 3 dB
}

TEST(Songs, AreTheSameOnEveryBuild) {
  const auto again = content::buildSongs();
  ASSERT_EQ(again.size(), songs().size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].name, songs()[i].name);
    // Compared inside EXPECT_TRUE so that a failure prints the song's name and not two long sample
    // lists.
    EXPECT_TRUE(again[i].samples == songs()[i].samples) << again[i].name;
  }
}

}  // namespace

#include <gtest/gtest.h>

#include "content/audio/Arranger.h"
#include "tests/content/audio/ClipChecks.h"

namespace {

using content::Chord;
using content::SongPlan;

// A plan with only a bass of pure held sines: what it plays can be told by ear, or here
// by counting zero crossings.
SongPlan bassOnly(std::vector<Chord> bars) {
  SongPlan plan;
  plan.name = "bass";
  plan.tonic = 57;  // A
  plan.scale = {0, 2, 3, 5, 7, 8, 10};
  plan.tempo = 120;
  plan.beatsPerBar = 4;
  plan.sections = {{.bars = std::move(bars)}};
  plan.bass = {.instrument = {.partials = {{1.0f, 1.0f, 0.0f}},
                              .envelope = {.attack = 0.01f, .release = 0.05f}},
               .low = 40,  // E2
               .level = 1.0f};
  plan.bassHits = {{.beat = 0, .tone = 0, .beats = 4}};
  return plan;
}

struct RootCase {
  int root;         // semitones above A
  double expected;  // Hz: the root in the octave from E2 up
};

class BassRoot : public testing::TestWithParam<RootCase> {};

TEST_P(BassRoot, PlaysTheChordRootInItsRegister) {
  const platform::AudioClip song = content::renderSong(bassOnly({{GetParam().root, {0, 4, 7}}}));
  const auto middle = audiotest::channelSlice(song, 0, 0.6, 1.0);
  EXPECT_NEAR(audiotest::crossingRate(middle, song.sampleRate) / 2, GetParam().expected, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Table, BassRoot,
                         testing::Values(RootCase{0, 110.0},    // A2
                                         RootCase{5, 146.83},   // D3
                                         RootCase{7, 82.41},    // E2, the bottom
                                         RootCase{10, 98.0}));  // G2

TEST(RenderSong, EndsSoonAfterItsLastNoteAndFollowsTheBars) {
  const platform::AudioClip song = content::renderSong(bassOnly({{0, {0, 3, 7}}, {3, {0, 4, 7}}}));
  // Two bars of two seconds, a short release and a quarter second of room.
  EXPECT_GT(song.length(), 4.0);
  EXPECT_LT(song.length(), 4.7);
  const auto first = audiotest::channelSlice(song, 0, 0.6, 1.0);
  const auto second = audiotest::channelSlice(song, 0, 2.6, 1.0);
  EXPECT_NEAR(audiotest::crossingRate(first, song.sampleRate) / 2, 110.0, 2.0);    // A2
  EXPECT_NEAR(audiotest::crossingRate(second, song.sampleRate) / 2, 130.81, 2.0);  // C3
}

TEST(RenderSong, KeepsAPartThatIsLeftOutSilent) {
  SongPlan plan = bassOnly({{0, {0, 4, 7}}});
  plan.bass.level = 0.0f;
  const platform::AudioClip song = content::renderSong(plan);
  EXPECT_EQ(audiotest::peak(audiotest::samplesOf(song)), 0.0f);
}

}  // namespace

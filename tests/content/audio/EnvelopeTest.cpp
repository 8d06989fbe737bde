/*
 * Checks the envelope's level curve at chosen times, then checks that applying it to a buffer
 * follows the same curve. The table fixes the expected levels by hand; the buffer test relies on
 * them by comparing with levelAt. A note's length is checked last.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "content/audio/Envelope.h"

namespace {

const content::Envelope kEnvelope{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};

struct LevelCase {
  float t;
  // Seconds the note is held; the release starts here, even in the middle of the attack.
  float held;
  float level;
};

class EnvelopeLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(EnvelopeLevel, FollowsAttackDecaySustainRelease) {
  EXPECT_NEAR(kEnvelope.levelAt(GetParam().t, GetParam().held), GetParam().level, 1e-4f);
}

// Decay is a time constant: 0.3 is 0.2 after the peak, hence exp(-1). Release falls as the square
// of the time left, from the level reached when the hold ended: at 1.2 half of the 0.4 remains,
// giving a factor of 0.25.
INSTANTIATE_TEST_SUITE_P(
    Table, EnvelopeLevel,
    testing::Values(LevelCase{-0.01f, 1.0f, 0.0f},                           // before the note
                    LevelCase{0.05f, 1.0f, 0.5f},                            // half way up
                    LevelCase{0.1f, 1.0f, 1.0f},                             // top of the attack
                    LevelCase{0.3f, 1.0f, 0.5f + 0.5f * std::exp(-1.0f)},    // one time constant
                    LevelCase{0.99f, 1.0f, 0.5f + 0.5f * std::exp(-4.45f)},  // near sustain
                    LevelCase{1.2f, 1.0f,
                              0.25f * (0.5f + 0.5f * std::exp(-4.5f))},  // half released
                    LevelCase{1.4f, 1.0f, 0.0f},                         // release over
                    LevelCase{0.05f, 0.05f, 0.5f},                       // released in attack
                    LevelCase{0.25f, 0.05f, 0.5f * 0.25f}));             // half released

TEST(EnvelopeApply, ShapesTheNoteLikeLevelAtAndSilencesWhatFollows) {
  constexpr int kRate = 1000;
  std::vector<float> note(2000, 1.0f);
  kEnvelope.apply(note, 1.0f, kRate);
  for (std::size_t n = 0; n < note.size(); ++n) {
    const float t = static_cast<float>(n) / kRate;
    ASSERT_NEAR(note[n], kEnvelope.levelAt(t, 1.0f), 5e-3f) << "at " << t;
  }
  // Held 1 second plus 0.4 of release is sample 1400 at this rate.
  EXPECT_EQ(note[1400], 0.0f);
  EXPECT_EQ(note.back(), 0.0f);
}

TEST(EnvelopeApply, LeavesAHeldFullLevelUntouched) {
  const content::Envelope organ{.attack = 0.01f, .release = 0.1f};
  std::vector<float> note(1000, 0.75f);
  organ.apply(note, 0.8f, 1000);
  // The attack ends at sample 10 and the release starts at 800; the range stays 10 samples clear
  // of both, so exact equality can be asked for.
  for (std::size_t n = 20; n < 790; ++n) ASSERT_EQ(note[n], 0.75f) << n;
}

TEST(EnvelopeLength, IsTheHeldTimePlusTheRelease) { EXPECT_FLOAT_EQ(kEnvelope.length(1.0f), 1.4f); }

}  // namespace

#include <algorithm>

#include <gtest/gtest.h>

#include "content/Assets.h"
#include "content/audio/SoundEffects.h"

namespace content {
namespace {

const Assets& assets() {
  static const Assets built = buildAssets();
  return built;
}

TEST(AssetsTest, HoldEveryPictureAndSoundTheScenesPointInto) {
  const Assets& a = assets();
  EXPECT_EQ(a.art.cardFaces.size(), 52u);
  EXPECT_EQ(a.art.portraits.size(), 10u);
  ASSERT_EQ(a.soundClips.size(), static_cast<std::size_t>(kSoundEffectCount));
  for (const auto& clip : a.soundClips) {
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0.0);
  }
  ASSERT_NE(a.songs, nullptr);
  EXPECT_GE(a.songs->count(), 6u);
}

// No song is held whole: each is made as it plays.
TEST(AssetsTest, HoldNoSongsSamples) {
  for (std::size_t i = 0; i < assets().songs->count(); ++i) {
    const platform::AudioClipRef song = assets().songs->song(i);
    EXPECT_TRUE(song->samples.empty()) << i;
    EXPECT_TRUE(song->stream) << i;
  }
}

// Card flights and pop-up slides start where they are and end on their target; the card flight
// never turns back on its way.
TEST(AssetsTest, CurvesRunFromZeroToOne) {
  const Assets& a = assets();
  for (const platform::Curve* curve : {&a.moveInputCurve, &a.moveWithBounce, &a.scaleCurve}) {
    EXPECT_NEAR(curve->evaluate(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(curve->evaluate(1.0f), 1.0f, 1e-6f);
  }
  float previous = 0.0f;
  for (int i = 1; i <= 100; ++i) {
    const float value = a.moveInputCurve.evaluate(static_cast<float>(i) / 100.0f);
    EXPECT_GE(value, previous) << i;
    previous = value;
  }
  // The slide overshoots a little before it settles.
  float peak = 0.0f;
  for (int i = 0; i <= 100; ++i) {
    peak = std::max(peak, a.moveWithBounce.evaluate(static_cast<float>(i) / 100.0f));
  }
  EXPECT_GT(peak, 1.0f);
  EXPECT_LT(peak, 1.15f);
}

}  // namespace
}  // namespace content

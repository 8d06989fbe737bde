// The sound switches read from the preference store, and the sound effects of the deal: the
// dealing sound as each card leaves the stock, the main player's card sound as the sorted hand
// flies, all at volume 0.1 on the game manager's own source; nothing with the sound switched off.

#include <gtest/gtest.h>

#include "game/audio/CoreStaticData.h"
#include "game/audio/SoundClipNumbering.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

struct SwitchCase {
  bool noSound;
  bool noMusic;
};

// A short, stable label in the test's listing.
void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << (c.noSound ? "no sound" : "sound") << ", " << (c.noMusic ? "no music" : "music");
}

class SoundSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SoundSwitches, FollowThePresenceOfTheirKeys) {
  const SwitchCase c = GetParam();
  TableScene scene;
  if (c.noSound) scene.preferences.setInt("noSound", 1);
  if (c.noMusic) scene.preferences.setInt("noMusic", 1);
  scene.load();
  EXPECT_EQ(CoreStaticData::hasSound, !c.noSound);
  EXPECT_EQ(CoreStaticData::hasMusic, !c.noMusic);
}

INSTANTIATE_TEST_SUITE_P(Keys, SoundSwitches,
                         ::testing::Values(SwitchCase{false, false}, SwitchCase{true, false},
                                           SwitchCase{false, true}, SwitchCase{true, true}));

// Clip names of the one-shots played on the manager's source, in order.
std::vector<std::string> effectsPlayed(const TableScene& scene) {
  std::vector<std::string> clips;
  for (const platform::AudioRequest& request : scene.mixer.requests()) {
    if (request.kind != platform::AudioRequestKind::OneShot) continue;
    EXPECT_EQ(request.source, "audioForSound");
    EXPECT_FLOAT_EQ(request.volume, SoundClipNumbering::kVolume);
    clips.push_back(request.clip);
  }
  return clips;
}

TEST(DealSounds, OneDealingSoundPerCardThenTheHandsCardSounds) {
  TableScene scene;
  scene.load();
  scene.finishDeal();
  const std::string deal = sharedAssets().soundClips[SoundClipNumbering::kDealing]->name;
  const std::string card = sharedAssets().soundClips[SoundClipNumbering::kMainPlayerCard]->name;
  std::vector<std::string> expected(21, deal);
  expected.insert(expected.end(), 10, card);
  EXPECT_EQ(effectsPlayed(scene), expected);
}

TEST(DealSounds, NothingPlaysWithTheSoundSwitchedOff) {
  TableScene scene;
  scene.preferences.setInt("noSound", 1);
  scene.load();
  scene.finishDeal();
  EXPECT_TRUE(effectsPlayed(scene).empty());
}

}  // namespace
}  // namespace game::test

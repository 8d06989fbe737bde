/*
 * Checks how the play options and the expert match flag pass between a preference store and their
 * typed form. Reading is tested by putting raw integers under literal key names, writing by
 * looking at the raw integers afterwards, so a renamed key or renumbered speed fails here even if
 * reader and writer still agree. The stores are built inside the tests, so no value carries over
 * from one test to another.
 */
#include <gtest/gtest.h>

#include "game/ui/PlayOptions.h"

namespace {

using game::GameSpeed;
using game::PlayOptions;

TEST(PlayOptionsTest, AnEmptyStorePlaysAtTheGamesOwnPaceWithResumeOn) {
  const platform::Preferences preferences;
  EXPECT_EQ(game::readPlayOptions(preferences), (PlayOptions{GameSpeed::Normal, false, true}));
}

TEST(PlayOptionsTest, StoredValuesReadAsTheOptionsTheyNameAndOthersAsTheDefault) {
  // Each option falls back to its own default, not to a common zero: speed 3, release 2 and resume
  // -1 read as Normal, off and on.
  const struct {
    int speed;
    int release;
    int resume;
    PlayOptions read;
  } cases[] = {
      {0, 0, 1, {GameSpeed::Normal, false, true}},  {1, 1, 0, {GameSpeed::Relaxed, true, false}},
      {2, 0, 0, {GameSpeed::Fast, false, false}},   {3, 2, -1, {GameSpeed::Normal, false, true}},
      {-1, 7, 2, {GameSpeed::Normal, false, true}},
  };
  for (const auto& c : cases) {
    platform::Preferences preferences;
    preferences.setInt("optionGameSpeed", c.speed);
    preferences.setInt("optionDiscardOnRelease", c.release);
    preferences.setInt("optionResume", c.resume);
    EXPECT_EQ(game::readPlayOptions(preferences), c.read) << c.speed << " " << c.release;
  }
}

// The expert's switch, and the match flag a new match writes from it: 1 on, 0 off, anything else
// the default (off).
TEST(PlayOptionsTest, TheExpertSwitchAndTheMatchFlagReadWithASafeFallback) {
  const struct {
    int stored;
    bool read;
  } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    platform::Preferences preferences;
    preferences.setInt("optionExpertOpponent", c.stored);
    preferences.setInt("matchExpert", c.stored);
    EXPECT_EQ(game::readPlayOptions(preferences).expertOpponent, c.read) << c.stored;
    EXPECT_EQ(game::readMatchExpert(preferences), c.read) << c.stored;
  }
  platform::Preferences preferences;
  EXPECT_FALSE(game::readMatchExpert(preferences));
  game::writeExpertOpponent(preferences, true);
  EXPECT_EQ(preferences.getInt("optionExpertOpponent"), 1);
  // The match flag is copied from the switch as stored at this moment, so the switch has to be
  // written first.
  game::writeMatchExpert(preferences);
  EXPECT_EQ(preferences.getInt("matchExpert"), 1);
  // Switching off stores 0 under the option's key, but the match flag's key, holding 1 from the
  // step before, is removed instead of set to 0.
  game::writeExpertOpponent(preferences, false);
  game::writeMatchExpert(preferences);
  EXPECT_FALSE(preferences.hasKey("matchExpert"));
  EXPECT_EQ(preferences.getInt("optionExpertOpponent"), 0);
}

// All three values written differ from the defaults, so a write that missed its key would show
// when read back.
TEST(PlayOptionsTest, EachOptionIsWrittenUnderItsOwnKey) {
  platform::Preferences preferences;
  game::writeGameSpeed(preferences, GameSpeed::Fast);
  game::writeDiscardOnRelease(preferences, true);
  game::writeResume(preferences, false);
  EXPECT_EQ(preferences.getInt("optionGameSpeed"), 2);
  EXPECT_EQ(preferences.getInt("optionDiscardOnRelease"), 1);
  EXPECT_EQ(preferences.getInt("optionResume"), 0);
  EXPECT_EQ(game::readPlayOptions(preferences), (PlayOptions{GameSpeed::Fast, true, false}));
}

}  // namespace

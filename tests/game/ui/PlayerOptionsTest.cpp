/*
 * Stores three on/off player options in a preference store and reads them back, from an empty
 * store, through a file and from odd values.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "game/ui/PlayerOptions.h"

namespace {

TEST(PlayerOptionsTest, AllOffInAnEmptyStore) {
  platform::Preferences preferences;
  EXPECT_EQ(game::readPlayerOptions(preferences), game::PlayerOptions{});
}

TEST(PlayerOptionsTest, StoredAndReadBackFromTheFile) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("player-options-" + std::to_string(getpid()) + ".json");
  std::filesystem::remove(file);
  const game::PlayerOptions options{true, false, true};
  {
    // The inner scope destroys the first store before the file is opened again, so the values read
    // below can only come from the file.
    platform::Preferences preferences(file);
    game::writePlayerOptions(preferences, options);
  }
  platform::Preferences reread(file);
  EXPECT_EQ(game::readPlayerOptions(reread), options);
  // The fallback of -1 tells a stored 0 from a missing key: an option that is off is written too.
  EXPECT_EQ(reread.getInt(std::string(game::kLargeIndicesKey), -1), 0);
  std::filesystem::remove(file);
}

TEST(PlayerOptionsTest, ValuesOtherThanOneReadAsOff) {
  platform::Preferences preferences;
  preferences.setInt(std::string(game::kFourColourDeckKey), 2);
  preferences.setInt(std::string(game::kLargeIndicesKey), -1);
  preferences.setInt(std::string(game::kReducedMotionKey), 1);
  EXPECT_EQ(game::readPlayerOptions(preferences), (game::PlayerOptions{false, false, true}));
}

}  // namespace

/*
 * Checks the player's display and hint options against a preference store: the defaults, a round
 * trip through a file, and the fallback for each key on its own.
 */
#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "game/ui/PlayerOptions.h"

namespace {

TEST(PlayerOptionsTest, TheTurnHintsAloneAreOnInAnEmptyStore) {
  platform::Preferences preferences;
  EXPECT_EQ(game::readPlayerOptions(preferences), (game::PlayerOptions{false, false, false, true}));
}

TEST(PlayerOptionsTest, StoredAndReadBackFromTheFile) {
  // The process id keeps test processes running side by side apart; the file is removed first
  // because a reused id could find an old one.
  const auto file = std::filesystem::temp_directory_path() /
                    ("player-options-" + std::to_string(getpid()) + ".json");
  std::filesystem::remove(file);
  const game::PlayerOptions options{true, false, true, false};
  {
    // This store is destroyed before the file is opened again, so the values compared below can
    // come only from the file.
    platform::Preferences preferences(file);
    game::writePlayerOptions(preferences, options);
  }
  platform::Preferences reread(file);
  EXPECT_EQ(game::readPlayerOptions(reread), options);
  // Large indices were written as off, which is also the default, so the comparison above would
  // pass without the key; the -1 fallback shows that a 0 was really stored.
  EXPECT_EQ(reread.getInt(std::string(game::kLargeIndicesKey), -1), 0);
  EXPECT_EQ(reread.getInt(std::string(game::kTurnHintsKey), -1), 0);
  std::filesystem::remove(file);
}

// 1 is on, 0 off, anything else the option's default: off for the first three, on for the hints.
TEST(PlayerOptionsTest, AStoredValueOtherThanZeroOrOneReadsAsTheDefault) {
  struct Case {
    int stored;
    bool read;
  };
  const std::string keys[] = {
      std::string(game::kFourColourDeckKey), std::string(game::kLargeIndicesKey),
      std::string(game::kReducedMotionKey), std::string(game::kTurnHintsKey)};
  // Pairs an index with its field; the order must match that of the keys above.
  const auto option = [](const game::PlayerOptions& o, int i) {
    return std::array<bool, 4>{o.fourColourDeck, o.largeIndices, o.reducedMotion, o.turnHints}[i];
  };
  for (int i = 0; i < 4; ++i) {
    const bool byDefault = option(game::PlayerOptions{}, i);
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, byDefault}, Case{-1, byDefault},
                         Case{100, byDefault}}) {
      SCOPED_TRACE(keys[i] + " = " + std::to_string(c.stored));
      platform::Preferences preferences;
      preferences.setInt(keys[i], c.stored);
      EXPECT_EQ(option(game::readPlayerOptions(preferences), i), c.read);
    }
  }
}

}  // namespace

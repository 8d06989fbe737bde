// The match totals shown at every hand's start; totals that ended a match (the opponent at 100,
// the main player above 100) start the next match from 0.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

struct TotalsCase {
  std::optional<int> scoreMP;
  std::optional<int> scoreMO;
  const char* shownMP;
  const char* shownMO;
};

// A short, stable label in the test's listing.
void PrintTo(const TotalsCase& c, std::ostream* os) {
  const auto stored = [](std::optional<int> v) { return v ? std::to_string(*v) : "none"; };
  *os << "stored " << stored(c.scoreMP) << "-" << stored(c.scoreMO);
}

class MatchTotals : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(MatchTotals, AreShownAndResetWhenTheyEndedAMatch) {
  const TotalsCase c = GetParam();
  TableScene scene;
  if (c.scoreMP) scene.preferences.setInt("scoreMP", *c.scoreMP);
  if (c.scoreMO) scene.preferences.setInt("scoreMO", *c.scoreMO);
  scene.load();
  const gameManagerScript& manager = scene.manager();
  EXPECT_EQ(manager.mainPlayerScoreOnMainScreen->text, c.shownMP);
  EXPECT_EQ(manager.mainOpponentScoreOnMainScreen->text, c.shownMO);
  EXPECT_EQ(scene.preferences.getInt("scoreMP", 0), std::stoi(c.shownMP));
  EXPECT_EQ(scene.preferences.getInt("scoreMO", 0), std::stoi(c.shownMO));
}

INSTANTIATE_TEST_SUITE_P(Stored, MatchTotals,
                         ::testing::Values(TotalsCase{std::nullopt, std::nullopt, "0", "0"},
                                           TotalsCase{40, 30, "40", "30"},
                                           TotalsCase{100, 99, "100", "99"},
                                           TotalsCase{101, 20, "0", "0"},
                                           TotalsCase{20, 100, "0", "0"},
                                           TotalsCase{std::nullopt, 120, "0", "0"}));

}  // namespace
}  // namespace game::test

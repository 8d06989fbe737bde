// The chosen opponent read from the preference store at every hand's start and shown in the
// table's corner; the sixth opponent plays until another is chosen.

#include <optional>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

struct ChoiceCase {
  std::optional<int> stored;
  int chosen;
  const char* name;
  bool logged;  // a stored value outside the roster is set aside with a log line
};

// A short, stable label in the test's listing.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << "chosen " << c.chosen; }

class OpponentChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(OpponentChoice, ShowsTheStoredOpponentInTheCorner) {
  const ChoiceCase c = GetParam();
  TableScene scene;
  if (c.stored) scene.preferences.setInt("opponentChosen", *c.stored);
  scene.load();
  const gameManagerScript& manager = scene.manager();
  EXPECT_EQ(manager.opponentChosen, c.chosen);
  EXPECT_EQ(manager.opponentChosenIfNewGameInNewGameMenuCicked, c.chosen);
  EXPECT_EQ(manager.opponentNameTextMainScreen->text, c.name);
  EXPECT_EQ(manager.opponentImageMainScreen->picture, &sharedAssets().art.portraits[c.chosen]);
  EXPECT_EQ(scene.harness.log().contains("is not an opponent of the roster"), c.logged);
  // Reading never writes the key.
  EXPECT_EQ(scene.preferences.hasKey("opponentChosen"), c.stored.has_value());
}

INSTANTIATE_TEST_SUITE_P(Stored, OpponentChoice,
                         ::testing::Values(ChoiceCase{std::nullopt, 5, "Jacob", false},
                                           ChoiceCase{0, 0, "Rose", false},
                                           ChoiceCase{9, 9, "Shawn", false},
                                           ChoiceCase{10, 5, "Jacob", true},
                                           ChoiceCase{-1, 5, "Jacob", true}));

}  // namespace
}  // namespace game::test

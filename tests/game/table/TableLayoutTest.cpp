// The table fitted to the screen: the world is 12.8 card widths across whatever the shape, the
// rows sit 0.4 inside the top and bottom edges, the piles and lay-off spots in the middle.

#include <gtest/gtest.h>

#include "platform/scene/Camera.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/table/TableScene.h"

namespace game::test {
namespace {

// Loads the scene at several screen sizes and checks that the world keeps its width while its
// height follows the screen, then that camera, hand rows, piles and background agree with that
// world. The expected numbers follow from the ratio height / width: 1080 / 1920 = 0.5625, 12.8 *
// 0.5625 = 7.2 for the total height, and 7.2 / 2 - 0.4 - 0.7 = 2.5 for the rows. Two further
// groups check the spot numbering, which does not depend on the screen.
struct ScreenCase {
  int width;
  int height;
  float screenRatio;
  float totalHeight;
  float rowY;  // H / 2 - 0.4 - 0.7
};

// A short, stable label in the test's listing.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class TableLayout : public ::testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    const ScreenCase c = GetParam();
    // The screen size is fixed when the scene is constructed, so each case builds a scene of its
    // own instead of sharing one.
    scene = std::make_unique<TableScene>(platform::ScreenSize{c.width, c.height});
    scene->load();
  }
  std::unique_ptr<TableScene> scene;
};

// Allows for rounding in derived values such as -4 + 0.8 * i, and in expected heights written with
// a limited number of decimals.
constexpr float kTolerance = 1e-4f;

TEST_P(TableLayout, SizesTheWorldAndTheCamera) {
  const ScreenCase c = GetParam();
  const gameManagerScript& manager = scene->manager();
  EXPECT_NEAR(manager.screenRatio, c.screenRatio, kTolerance);
  EXPECT_FLOAT_EQ(manager.cardXSize, 1.0f);
  EXPECT_FLOAT_EQ(manager.cardYSize, 1.4f);
  EXPECT_NEAR(manager.screenTotalWidth, 12.8f, kTolerance);
  EXPECT_NEAR(manager.screenTotalHeight, c.totalHeight, kTolerance);
  EXPECT_NEAR(manager.cameraSize, c.totalHeight / 2.0f, kTolerance);
  const platform::Camera* camera = scene->harness.engine().mainCamera();
  EXPECT_FLOAT_EQ(camera->orthographicSize, manager.cameraSize);
  // The camera size is half the world's height, so the width has to come out through the screen's
  // shape: at 1280x720, 2 * 3.6 * 16 / 9 = 12.8.
  EXPECT_NEAR(camera->viewWidth(), 12.8f, kTolerance);
}

TEST_P(TableLayout, PlacesTheHandRowsAtTheEdges) {
  const ScreenCase c = GetParam();
  const gameManagerScript& manager = scene->manager();
  ASSERT_EQ(manager.startPosXMP.size(), 11u);
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    // Eleven spots run from -4 to 4, with spot 5 at the centre. Cards are 1 wide but only 0.8
    // apart, so neighbours overlap by 0.2, and the z step of -0.1 gives each its own depth.
    const float x = -4.0f + 0.8f * static_cast<float>(i);
    const float z = -0.1f * static_cast<float>(i);
    const platform::Vec3 player = scene->spotPosition(manager.listOfSpotsOfTheMainPlayerRef[i]);
    const platform::Vec3 opponent = scene->spotPosition(manager.listOfSpotsOfTheMainOpponentRef[i]);
    EXPECT_NEAR(player.x, x, kTolerance);
    EXPECT_NEAR(player.y, -c.rowY, kTolerance);
    EXPECT_NEAR(player.z, z, kTolerance);
    EXPECT_NEAR(opponent.x, x, kTolerance);
    EXPECT_NEAR(opponent.y, c.rowY, kTolerance);
    EXPECT_NEAR(opponent.z, z, kTolerance);
    // startPosXMP keeps the x of the main player's spots and must stay in step with where those
    // spots really are.
    EXPECT_FLOAT_EQ(manager.startPosXMP[i], player.x);
  }
}

TEST_P(TableLayout, PutsThePilesAndLayOffSpotsInTheMiddle) {
  // These four positions are the same for each screen, so they are compared exactly. The lay-off
  // spots 24 and 25 line up with the first hand spot at x = -4, one unit below and above the
  // middle.
  EXPECT_EQ(scene->spotPosition(22), (platform::Vec3{-1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(scene->spotPosition(23), (platform::Vec3{1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(scene->spotPosition(24), (platform::Vec3{-4.0f, -1.0f, 0.0f}));
  EXPECT_EQ(scene->spotPosition(25), (platform::Vec3{-4.0f, 1.0f, 0.0f}));
}

TEST_P(TableLayout, CoversTheViewWithTheBackground) {
  const gameManagerScript& manager = scene->manager();
  ASSERT_NE(manager.backgroundRef, nullptr);
  EXPECT_EQ(manager.backgroundRef->name, "backgroundRef");
  EXPECT_EQ(manager.backgroundRef->parent(), manager.backCanvas);
  const platform::Vec2 size =
      manager.backgroundRef->getComponent<platform::RectTransform>()->sizeDelta;
  // The background takes its size from the world, not from the screen's pixels, so it has to grow
  // with the height in portrait.
  EXPECT_FLOAT_EQ(size.x, manager.screenTotalWidth);
  EXPECT_FLOAT_EQ(size.y, manager.screenTotalHeight);
}

// Two sizes share each ratio and must give the same world, which shows that only the shape counts
// and not the number of pixels.
INSTANTIATE_TEST_SUITE_P(
    Screens, TableLayout,
    ::testing::Values(ScreenCase{1920, 1080, 0.5625f, 7.2f, 2.5f},
                      ScreenCase{1280, 720, 0.5625f, 7.2f, 2.5f},
                      // Portrait: only the height grows, the hands part.
                      ScreenCase{1080, 1920, 16.0f / 9.0f, 22.755556f, 10.277778f},
                      ScreenCase{720, 1280, 16.0f / 9.0f, 22.755556f, 10.277778f}),
    [](const auto& info) {
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST(SpotLists, NumberTheSpotsOfEachHandAndThePiles) {
  TableScene scene;
  scene.load();
  const gameManagerScript& manager = scene.manager();
  EXPECT_EQ(manager.listOfSpotsOfTheMainPlayerRef,
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(manager.listOfSpotsOfTheMainOpponentRef,
            (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
  EXPECT_EQ(manager.stockPileSpotRef, 22);
  EXPECT_EQ(manager.discardPileSpotRef, 23);
  EXPECT_EQ(manager.layOffMPSpotRef, 24);
  EXPECT_EQ(manager.layOffMOSpotRef, 25);
  ASSERT_EQ(manager.listOfAllSpots.size(), 26u);
  // Spot objects are named by number, so the name, the list index and the object must agree.
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(scene.harness.engine().find("spotRef" + std::to_string(i)),
              manager.listOfAllSpots[i].spotObject);
  }
}

struct SpotTypeCase {
  int spotRef;
  int spotType;
};

void PrintTo(const SpotTypeCase& c, std::ostream* os) { *os << "spot " << c.spotRef; }

class SpotType : public ::testing::TestWithParam<SpotTypeCase> {};

TEST_P(SpotType, FollowsTheSpotNumbering) {
  EXPECT_EQ(gameManagerScript::GiveSpotType(GetParam().spotRef), GetParam().spotType);
}

// Takes both ends of each hand's range, 0 to 10 and 11 to 21, then the stock and the discard pile.
// The lay-off spots 24 and 25 have no type of their own and give -1, as do the numbers just
// outside the table, -1 and 26.
INSTANTIATE_TEST_SUITE_P(Spots, SpotType,
                         ::testing::Values(SpotTypeCase{0, 0}, SpotTypeCase{10, 0},
                                           SpotTypeCase{11, 1}, SpotTypeCase{21, 1},
                                           SpotTypeCase{22, 2}, SpotTypeCase{23, 3},
                                           SpotTypeCase{24, -1}, SpotTypeCase{25, -1},
                                           SpotTypeCase{-1, -1}, SpotTypeCase{26, -1}));

}  // namespace
}  // namespace game::test

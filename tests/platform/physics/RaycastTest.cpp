// Ray casts against box colliders: nearest first, maximum distance, inactive objects skipped.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/testing/TestHarness.h"

namespace platform {
namespace {

// The defaults give an active cube of side 1 around its position. The table fills the fields by
// order, so moving one changes the meaning of the cases.
struct Box {
  const char* name;
  Vec3 position;
  Vec3 size{1, 1, 1};
  Vec3 center{};
  Vec3 scale{1, 1, 1};
  bool active = true;
  bool parentActive = true;
};

struct RayCase {
  const char* name;
  std::vector<Box> boxes;
  Ray ray;
  float maxDistance;
  // Empty means the ray must miss, and expectedDistance is then not looked at.
  std::vector<std::string> expectedHits;  // nearest first
  float expectedDistance = 0.0f;          // of the first hit
};

class RaycastTable : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastTable, HitsNearestFirst) {
  const RayCase& tc = GetParam();
  TestHarness h;
  h.buildScene([&](Engine& e) {
    for (const Box& b : tc.boxes) {
      // Each box gets a parent of its own, so that parentActive can switch off the parent while
      // the box itself stays active. The parent keeps its default transform, and the cases give
      // positions as if there were none.
      SceneObject& parent = e.createObject(std::string(b.name) + "Parent");
      parent.setActive(b.parentActive);
      SceneObject& o = e.createObject(b.name, &parent);
      o.tag = std::string("tag_") + b.name;
      o.position = b.position;
      o.localScale = b.scale;
      o.setActive(b.active);
      o.addComponent<BoxCollider>(b.size, b.center);
    }
  });
  std::vector<std::string> names;
  for (const RaycastHit& hit : raycastAll(h.engine(), tc.ray, tc.maxDistance)) {
    names.push_back(hit.object->name);
  }
  EXPECT_EQ(names, tc.expectedHits);
  // The single cast must agree with the full list: a hit exactly when the list has one, and then
  // its first entry.
  std::optional<RaycastHit> first = raycast(h.engine(), tc.ray, tc.maxDistance);
  ASSERT_EQ(first.has_value(), !tc.expectedHits.empty());
  if (first) {
    EXPECT_EQ(first->object->name, tc.expectedHits.front());
    EXPECT_EQ(first->object->tag, "tag_" + tc.expectedHits.front());
    EXPECT_NEAR(first->distance, tc.expectedDistance, 1e-4);
    // Adding the distance to z holds because the table's ray runs along +z with length 1: -100 +
    // 89.5 is the front face at -10.5.
    EXPECT_NEAR(first->point.z, tc.ray.origin.z + tc.expectedDistance, 1e-4);
  }
}

// Starting at z = -100, a hit's distance is the z of the box's front face plus 100. A cube of side
// 1 at z = 0 has its face at -0.5 and is hit at 99.5.
const Ray kDown{{0, 0, -100}, {0, 0, 1}};

// Some distances worked out: "edge" at 800.5 has its face at 800, exactly 900 away, and the limit
// is inclusive. "wide" is scaled to a half width of 2.5 around x = 2, so it reaches from -0.5 to
// 4.5 and covers the ray. "offset" has its centre scaled too, -1 * 4 = -4, and a half depth of 2,
// which puts its face at -6, 94 away.
INSTANTIATE_TEST_SUITE_P(
    Table, RaycastTable,
    ::testing::Values(
        RayCase{"nearest_first",
                {{"far", {0, 0, 0}}, {"near", {0, 0, -10}}, {"middle", {0, 0, -5}}},
                kDown,
                900,
                {"near", "middle", "far"},
                89.5f},
        RayCase{"max_distance_cuts",
                {{"near", {0, 0, -10}}, {"far", {0, 0, 850}}},
                kDown,
                900,
                {"near"},
                89.5f},
        RayCase{"max_distance_inclusive", {{"edge", {0, 0, 800.5f}}}, kDown, 900, {"edge"}, 900},
        RayCase{"inactive_object_skipped",
                {{"hidden", {0, 0, -10}, {1, 1, 1}, {}, {1, 1, 1}, false}, {"seen", {0, 0, 0}}},
                kDown,
                900,
                {"seen"},
                99.5f},
        RayCase{
            "inactive_parent_skipped",
            {{"hidden", {0, 0, -10}, {1, 1, 1}, {}, {1, 1, 1}, true, false}, {"seen", {0, 0, 0}}},
            kDown,
            900,
            {"seen"},
            99.5f},
        RayCase{"miss_to_the_side", {{"aside", {2, 0, 0}}}, kDown, 900, {}},
        RayCase{"edge_of_box_counts", {{"edge", {0.5f, 0, 0}}}, kDown, 900, {"edge"}, 99.5f},
        RayCase{"scaled_box_reaches_ray",
                {{"wide", {2, 0, 0}, {1, 1, 1}, {}, {5, 1, 1}}},
                kDown,
                900,
                {"wide"},
                99.5f},
        RayCase{"centre_offset_scaled",
                {{"offset", {0, 0, 0}, {1, 1, 1}, {0, 0, -1}, {1, 1, 4}}},
                kDown,
                900,
                {"offset"},
                94.0f},
        RayCase{
            "origin_inside_box_not_hit", {{"around", {0, 0, -100}, {10, 10, 10}}}, kDown, 900, {}},
        RayCase{"behind_origin_not_hit", {{"behind", {0, 0, -200}}}, kDown, 900, {}},
        RayCase{"equal_distance_keeps_creation_order",
                {{"first", {0, 0, -1}}, {"second", {0, 0, -1}}},
                kDown,
                900,
                {"first", "second"},
                98.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, FromTheCameraThroughAScreenPoint) {
  TestHarness h({1280, 720});
  h.buildScene([&](Engine& e) {
    SceneObject& cam = e.createObject("Main Camera");
    cam.position = {0, 0, -100};
    // The orthographic size is half the view's height: 7.2 units over 720 pixels make 100 pixels a
    // unit.
    cam.addComponent<Camera>().orthographicSize = 3.6f;
    SceneObject& card = e.createObject("cardRef3");
    card.tag = "cardTag";
    card.position = {-1, 0, -11};
    card.addComponent<BoxCollider>(Vec3{1, 1.4f, 0.2f});
  });
  Camera* camera = h.engine().mainCamera();
  // Card at x = -1: pixel 640 - 100 = 540.
  std::optional<RaycastHit> hit = raycast(h.engine(), camera->screenPointToRay({540, 360, 0}), 900);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name, "cardRef3");
  EXPECT_EQ(hit->object->tag, "cardTag");
  // Pixel 700 is x = 0.6, beyond the card, which spans -1.5 to -0.5.
  EXPECT_FALSE(raycast(h.engine(), camera->screenPointToRay({700, 360, 0}), 900));
  // The card's front face is at z = -11.1, about 88.9 from the camera, so a limit of 50 stops
  // short of it.
  EXPECT_FALSE(raycast(h.engine(), camera->screenPointToRay({540, 360, 0}), 50));
}

}  // namespace
}  // namespace platform

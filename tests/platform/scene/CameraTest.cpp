// The orthographic camera: screen <-> world conversions and rays.

#include <gtest/gtest.h>

#include "platform/scene/Camera.h"
#include "platform/testing/TestHarness.h"

namespace platform {
namespace {

// One conversion, checked in both directions. The z of screenPoint is a distance in front of the
// camera and not a world z: with the camera at -100, a depth of 90 lands at world z -10.
struct CameraCase {
  const char* name;
  ScreenSize screen;
  float size;
  Vec3 cameraPosition;
  Vec3 screenPoint;
  Vec3 world;
};

class CameraConversion : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversion, ScreenToWorldAndBack) {
  const CameraCase& tc = GetParam();
  TestHarness h(tc.screen);
  Camera* camera = nullptr;
  h.buildScene([&](Engine& e) {
    SceneObject& o = e.createObject("Main Camera");
    o.position = tc.cameraPosition;
    camera = &o.addComponent<Camera>();
    camera->orthographicSize = tc.size;
  });
  const Vec3 w = camera->screenToWorldPoint(tc.screenPoint);
  EXPECT_NEAR(w.x, tc.world.x, 1e-4);
  EXPECT_NEAR(w.y, tc.world.y, 1e-4);
  EXPECT_NEAR(w.z, tc.world.z, 1e-4);
  // Starts from the table's world point and not from w, so an error in the first conversion can't
  // cancel out here. The pixel tolerance is wider because dividing by about 0.01 units per pixel
  // magnifies rounding.
  const Vec3 back = camera->worldToScreenPoint(tc.world);
  EXPECT_NEAR(back.x, tc.screenPoint.x, 1e-2);
  EXPECT_NEAR(back.y, tc.screenPoint.y, 1e-2);
  EXPECT_NEAR(back.z, tc.screenPoint.z, 1e-4);
  // The ray starts at the camera's own z whatever depth was given, so only x and y are compared
  // with the world point.
  const Ray ray = camera->screenPointToRay(tc.screenPoint);
  EXPECT_NEAR(ray.origin.x, tc.world.x, 1e-4);
  EXPECT_NEAR(ray.origin.y, tc.world.y, 1e-4);
  EXPECT_FLOAT_EQ(ray.origin.z, tc.cameraPosition.z);
  EXPECT_EQ(ray.direction, (Vec3{0.0f, 0.0f, 1.0f}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraConversion,
    ::testing::Values(
        // 1280x720 with orthographic size 3.6: the view is 12.8 x 7.2 world units.
        CameraCase{"centre", {1280, 720}, 3.6f, {0, 0, -100}, {640, 360, 0}, {0, 0, -100}},
        CameraCase{"bottom_left", {1280, 720}, 3.6f, {0, 0, -100}, {0, 0, 0}, {-6.4f, -3.6f, -100}},
        CameraCase{
            "top_right", {1280, 720}, 3.6f, {0, 0, -100}, {1280, 720, 0}, {6.4f, 3.6f, -100}},
        CameraCase{"depth", {1280, 720}, 3.6f, {0, 0, -100}, {320, 540, 90}, {-3.2f, 1.8f, -10}},
        CameraCase{"moved_camera", {1280, 720}, 3.6f, {1, 2, -50}, {0, 720, 0}, {-5.4f, 5.6f, -50}},
        CameraCase{"full_hd", {1920, 1080}, 3.6f, {0, 0, -10}, {1920, 0, 0}, {6.4f, -3.6f, -10}},
        // A portrait phone: same height in world units per orthographic size, narrower view.
        CameraCase{"portrait", {720, 1280}, 5.0f, {0, 0, -10}, {720, 1280, 0}, {2.8125f, 5, -10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ViewSizeFollowsTheScreen) {
  TestHarness h({1280, 720});
  Camera* camera = nullptr;
  h.buildScene([&](Engine& e) { camera = &e.createObject("cam").addComponent<Camera>(); });
  camera->orthographicSize = 3.6f;
  EXPECT_FLOAT_EQ(camera->viewHeight(), 7.2f);
  EXPECT_FLOAT_EQ(camera->viewWidth(), 12.8f);
  EXPECT_FLOAT_EQ(camera->unitsPerPixel(), 0.01f);
  // With the orthographic size unchanged, the expected width drops from 12.8 to 4.05 units.
  h.backend().setScreenSize(720, 1280);
  h.step();
  EXPECT_FLOAT_EQ(camera->viewWidth(), 7.2f * 720.0f / 1280.0f);
  EXPECT_EQ(h.engine().mainCamera(), camera);
  // The object is hidden, not destroyed, yet it no longer counts as the main camera.
  camera->object().setActive(false);
  EXPECT_EQ(h.engine().mainCamera(), nullptr);
}

}  // namespace
}  // namespace platform

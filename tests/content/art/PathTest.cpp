/*
 * Checks rasterized shapes and turned layers against numbers worked out by hand. Paths become a 64
 * by 64 coverage mask, which is summed for area or read at single pixels. The layer test reads
 * colour channels back from a canvas instead.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "content/art/Path.h"

namespace content {
namespace {

constexpr int canvasSize = 64;

float coveredArea(const Path& path) {
  Mask mask = path.rasterize(canvasSize, canvasSize);
  float area = 0.0f;
  for (float c : mask.coverage) {
    area += c;
  }
  return area;
}

struct AreaCase {
  const char* name;
  Path path;
  float area;
  float tolerance;
};

// Anti-aliasing is exact-area: the summed coverage equals the shape's area, for
// unions, holes and shapes cut by the canvas edge alike.
TEST(PathTest, CoverageAddsUpToTheShapesArea) {
  const float pi = std::numbers::pi_v<float>;
  // Only what lands on the canvas counts, so the rectangle past the edges keeps x 0 to 20 and y 50
  // to 64. The stroke is 40 by 2 plus two half circles of radius 1.
  const AreaCase cases[] = {
      {"fractional rectangle", Path().rect(10.25f, 5.5f, 20.5f, 7.25f), 20.5f * 7.25f, 1e-3f},
      {"circle", Path().circle(32, 32, 20), pi * 400.0f, 1.0f},
      {"ring", Path().circle(32, 32, 20).circle(32, 32, 10).hole(), pi * 300.0f, 1.0f},
      {"overlapping rectangles", Path().rect(0, 0, 20, 10).rect(10, 0, 20, 10), 300.0f, 1e-3f},
      {"rectangle past the edges", Path().rect(-10, 50, 30, 30), 20.0f * 14.0f, 1e-3f},
      {"square turned 45 degrees",
       Path(Affine::rotation(pi / 4).then(Affine::translation(32, 32))).rect(-10, -10, 20, 20),
       400.0f, 0.05f},
      {"thin stroke", Path().stroke(Path().moveTo(10, 20).lineTo(50, 20), 2.0f), 80.0f + pi * 1.0f,
       0.3f},
  };
  for (const AreaCase& c : cases) {
    EXPECT_NEAR(coveredArea(c.path), c.area, c.tolerance) << c.name;
  }
}

TEST(PathTest, EdgePixelsAreCoveredByTheirShare) {
  // Spans x 10.25 to 15.75 and y 4 to 7, so row 7 is just outside.
  Mask mask = Path().rect(10.25f, 4.0f, 5.5f, 3.0f).rasterize(canvasSize, canvasSize);
  EXPECT_NEAR(mask.at(10, 5), 0.75f, 1e-4f);
  EXPECT_NEAR(mask.at(12, 5), 1.0f, 1e-4f);
  EXPECT_NEAR(mask.at(15, 5), 0.75f, 1e-4f);
  EXPECT_NEAR(mask.at(12, 7), 0.0f, 1e-4f);
  EXPECT_NEAR(mask.at(9, 5), 0.0f, 1e-4f);
}

// A layer drawn turned lands pixel for pixel rotated by 180 degrees.
TEST(PathTest, TurnedLayerIsRotatedHalfATurn) {
  Canvas layer(8, 6);
  layer.blend(1, 2, Color{1, 0, 0, 1}, 1.0f);
  layer.blend(6, 5, Color{0, 0, 1, 1}, 0.5f);
  Canvas target(20, 20);
  target.draw(layer, 3, 4, true);
  // In an 8 by 6 layer the half turn sends (x, y) to (7 - x, 5 - y), so (1, 2) lands on (6, 3).
  EXPECT_FLOAT_EQ(target.at(3 + 6, 4 + 3)[0], 1.0f);
  EXPECT_FLOAT_EQ(target.at(3 + 1, 4 + 0)[2], 0.5f);
  // Where (1, 2) would land unturned.
  EXPECT_FLOAT_EQ(target.at(3 + 1, 4 + 2)[3], 0.0f);
}

}  // namespace
}  // namespace content

/*
 * Checks which pixel rectangles have to be repainted between the frame last shown and the next
 * draw list. Each test has a ShownFrame remember the list from table(), alters a fresh copy or a
 * picture, and passes both to DirtyRegion::find. A true result means that the rectangles in the
 * output vector suffice; false means that the whole frame must be drawn.
 */
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/DirtyRegion.h"

namespace platform {

void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << "[" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "]";
}

namespace {

// Quads point at these shared pictures, so they must outlive every list. They are not const
// because a test raises a version; each test remembers a new table(), so that change does not leak
// into the others.
Picture felt("felt", 4, 4);
Picture face("face", 4, 4);
Picture back("back", 4, 4);

// A felt over the whole frame, three cards and a translucent panel.
DrawList table() {
  DrawList list;
  list.width = 640;
  list.height = 360;
  list.quads.push_back({&felt, {0, 0, 4, 4}, {0, 0, 640, 360}, {}});
  list.quads.push_back({&back, {0, 0, 4, 4}, {100, 100, 50, 70}, {}});
  list.quads.push_back({&face, {0, 0, 4, 4}, {120.5f, 110.25f, 50, 70}, {}});
  list.quads.push_back({&back, {0, 0, 4, 4}, {400, 200, 50, 70}, {}});
  list.quads.push_back({nullptr, {}, {10, 300, 100, 40}, {0, 0, 0, 0.5f}});
  return list;
}

// Puts found and expected rectangles in one order, so the tests do not depend on the order in
// which find reports them.
std::vector<PixelRect> sorted(std::vector<PixelRect> rects) {
  std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
    return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h);
  });
  return rects;
}

TEST(DirtyRegion, TheRectanglesAreThoseOfTheQuadsThatChanged) {
  // Across, 120.5 to 170.5 covers pixels 120 up to 171, 51 wide; down, 110.25 to 180.25 covers 110
  // up to 181, 71 high. Moved to x = 300 the card is 50 wide again but still 71 high.
  const PixelRect face0{120, 110, 51, 71};  // the face's fractional edges touch one more pixel
  const struct {
    std::string name;
    std::function<void(DrawList&)> change;
    std::vector<PixelRect> expected;
  } cases[] = {
      {"nothing", [](DrawList&) {}, {}},
      {"one card moved", [](DrawList& l) { l.quads[2].dest.x = 300; }, {face0, {300, 110, 50, 71}}},
      {"tinted", [](DrawList& l) { l.quads[3].color.g = 0.5f; }, {{400, 200, 50, 70}}},
      {"another picture", [](DrawList& l) { l.quads[1].picture = &face; }, {{100, 100, 50, 70}}},
      {"put beneath the card it lay on",
       [](DrawList& l) { std::swap(l.quads[1], l.quads[2]); },
       {face0}},
      {"gone", [](DrawList& l) { l.quads.erase(l.quads.begin() + 4); }, {{10, 300, 100, 40}}},
      {"added off the frame's edge",
       [](DrawList& l) {
         // Clipped to the frame: 620 to 670 ends at 640, leaving 20 columns, and -20 to 50 starts
         // at 0, leaving 50 rows.
         l.quads.push_back({&face, {0, 0, 4, 4}, {620, -20, 50, 70}, {}});
       },
       {{620, 0, 20, 50}}},
      {"added outside the frame",
       [](DrawList& l) {
         l.quads.push_back({&face, {0, 0, 4, 4}, {700, 0, 50, 70}, {}});
       },
       {}},
  };
  for (const auto& c : cases) {
    ShownFrame shown;
    shown.remember(table());
    DrawList next = table();
    c.change(next);
    DirtyRegion region;
    std::vector<PixelRect> changed;
    ASSERT_TRUE(region.find(shown, next, changed)) << c.name;
    EXPECT_EQ(sorted(changed), sorted(c.expected)) << c.name;
  }
}

TEST(DirtyRegion, APictureWithNewPixelsMarksEveryQuadThatShowsIt) {
  ShownFrame shown;
  shown.remember(table());
  // Must come after remember, which notes the version shown. Quads 1 and 3 hold this picture and
  // are otherwise unchanged.
  ++back.version;
  DirtyRegion region;
  std::vector<PixelRect> changed;
  ASSERT_TRUE(region.find(shown, table(), changed));
  EXPECT_EQ(sorted(changed), sorted({{100, 100, 50, 70}, {400, 200, 50, 70}}));
}

TEST(DirtyRegion, AnotherSizeOrClearColourOrNothingShownRedrawsTheWholeFrame) {
  DirtyRegion region;
  std::vector<PixelRect> changed;
  EXPECT_FALSE(region.find(ShownFrame{}, table(), changed));
  ShownFrame shown;
  shown.remember(table());
  DrawList resized = table();
  resized.width = 641;
  EXPECT_FALSE(region.find(shown, resized, changed));
  DrawList cleared = table();
  cleared.clear.r = 0.5f;
  EXPECT_FALSE(region.find(shown, cleared, changed));
}

}  // namespace
}  // namespace platform

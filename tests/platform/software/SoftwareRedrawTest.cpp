/*
 * Checks that redrawing only the changed parts of a frame gives the same bytes as rendering it
 * whole. Table builds the draw list of each frame; DirtyRegion compares it with the ShownFrame and
 * fills changed; the window's SoftwareRenderer draws at least those rectangles over the frame it
 * kept and reports what it drew in drawn. The order find, redraw, remember matters, since the next
 * comparison must be against what the window then holds.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/DirtyRegion.h"
#include "platform/software/SoftwareRenderer.h"

namespace platform {
namespace {

// Opaque grain, to be stretched over the frame.
Picture felt() {
  Picture picture("felt", 64, 36);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      std::uint8_t* p = picture.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(20 + ((x * 7 + y * 13) & 31));
      p[1] = static_cast<std::uint8_t>(90 + ((x * y) & 63));
      p[2] = 40;
      p[3] = 255;
    }
  }
  return picture;
}

// Opaque inside a half-transparent border, with transparent corners.
Picture card(std::uint8_t shade) {
  Picture picture("card", 24, 34);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const bool corner = (x < 3 || x > 20) && (y < 3 || y > 30);
      const bool border = x == 0 || y == 0 || x == 23 || y == 33;
      std::uint8_t* p = picture.pixel(x, y);
      p[0] = shade;
      p[1] = static_cast<std::uint8_t>(x * 10);
      p[2] = static_cast<std::uint8_t>(y * 7);
      // The corner test comes first because a pixel such as (0, 0) is both corner and border and
      // must be transparent.
      p[3] = corner ? 0 : (border ? 128 : 255);
    }
  }
  return picture;
}

// The quads point at these pictures, so a Table must outlive the use of the lists it builds.
struct Table {
  Picture background = felt();
  Picture face = card(230);
  Picture back = card(40);

  // Frame k of a deal: a card flies off a stock over a fading card and a tinted one, beneath a
  // translucent panel; from frame 6 on it is drawn beneath the stock, and in frame 8 the face's
  // pixels change.
  DrawList frame(int k, Color clear) {
    DrawList list;
    list.width = 300;
    list.height = 200;
    list.clear = clear;
    list.quads.push_back({&background, {0, 0, 64, 36}, {0, 0, 300, 200}, {}});
    const DrawQuad flying{&face,
                          {0, 0, 24, 34},
                          {20.0f + 13.37f * static_cast<float>(k), 30.0f + 7.1f * k, 40, 56},
                          {}};
    if (k >= 6) {
      list.quads.push_back(flying);
    }
    for (int i = 0; i < 6; ++i) {
      list.quads.push_back(
          {&back, {0, 0, 24, 34}, {30.0f + i * 0.5f, 40.0f - i * 0.5f, 40, 56}, {}});
    }
    // Alpha falls by a twelfth a frame: 1 at frame 0, 0.5 at frame 6 and about 0.08 at frame 11,
    // the last one tested.
    list.quads.push_back(
        {&face, {0, 0, 24, 34}, {150, 110, 40, 56}, {1, 1, 1, 1.0f - static_cast<float>(k) / 12}});
    list.quads.push_back({&back, {0, 0, 24, 34}, {200.25f, 120.5f, 48, 67}, {1, 0.6f, 0.4f, 1}});
    if (k < 6) {
      list.quads.push_back(flying);
    }
    list.quads.push_back({nullptr, {}, {90.5f, 150, 120, 30.25f}, {0, 0, 0, 0.4f}});
    if (k == 8) {
      // The quads hold a pointer to face, so the list just built already shows this pixel, as do
      // the later frames. The version is raised because the pointer stays the same when the pixels
      // change.
      face.pixel(12, 17)[0] = 0;
      ++face.version;
    }
    return list;
  }
};

// Goes pixel by pixel because several drawn rectangles may cover rect only together.
bool covers(const std::vector<PixelRect>& drawn, const PixelRect& rect) {
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    for (int x = rect.x; x < rect.x + rect.w; ++x) {
      if (std::none_of(drawn.begin(), drawn.end(), [&](const PixelRect& r) {
            return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
          })) {
        return false;
      }
    }
  }
  return true;
}

// Drawn again where it changed, each frame has the same bytes as the frame rendered whole, and
// draws less than all of it.
TEST(SoftwareRedraw, EachFrameEqualsTheWholeRenderAndDrawsOnlyItsChangedTiles) {
  for (const Color clear : {Color{0.1f, 0.2f, 0.3f, 1}, Color{0.1f, 0.2f, 0.3f, 0.5f}}) {
    SCOPED_TRACE(clear.a);
    // A fresh table for each clear colour, since frame 8 alters the face for good.
    Table table;
    SoftwareRenderer window;
    ShownFrame shown;
    DirtyRegion region;
    std::vector<PixelRect> changed;
    std::vector<PixelRect> drawn;
    for (int k = 0; k < 12; ++k) {
      SCOPED_TRACE(k);
      const DrawList list = table.frame(k, clear);
      const bool partial = region.find(shown, list, changed);
      EXPECT_EQ(partial, k > 0);
      window.redraw(list, changed, drawn);
      shown.remember(list);
      SoftwareRenderer whole;
      // A mismatch ends the test, since later frames are drawn on top of this one.
      ASSERT_EQ(window.frame().rgba, whole.render(list).rgba);
      long long area = 0;
      for (const PixelRect& r : drawn) {
        area += static_cast<long long>(r.w) * r.h;
      }
      for (const PixelRect& r : changed) {
        EXPECT_TRUE(covers(drawn, r));
      }
      if (k > 0) {
        EXPECT_GT(area, 0);
        EXPECT_LT(area, 300 * 200 / 2);
      }
    }
  }
}

TEST(SoftwareRedraw, AFrameOfAnotherSizeIsDrawnWhole) {
  Table table;
  SoftwareRenderer window;
  std::vector<PixelRect> drawn;
  DrawList list = table.frame(0, {0, 0, 0, 1});
  window.redraw(list, {}, drawn);
  EXPECT_EQ(drawn, (std::vector<PixelRect>{{0, 0, 300, 200}}));
  list.width = 320;
  const std::vector<PixelRect> changed{{0, 0, 10, 10}};
  // Only 10 by 10 pixels are named, but the frame kept is 300 wide and the list now 320, so the
  // whole is drawn.
  window.redraw(list, changed, drawn);
  EXPECT_EQ(drawn, (std::vector<PixelRect>{{0, 0, 320, 200}}));
  SoftwareRenderer whole;
  EXPECT_EQ(window.frame().rgba, whole.render(list).rgba);
}

}  // namespace
}  // namespace platform

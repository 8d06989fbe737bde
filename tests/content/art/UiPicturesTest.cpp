#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "content/art/UiPictures.h"

namespace content {
namespace {

using platform::Picture;

int lightness(const std::uint8_t* p) { return (p[0] + p[1] + p[2]) / 3; }

// The knob sits right on the "on" switch and left on the "off" one; the on track
// is green, the off track grey.
TEST(UiPicturesTest, SwitchShowsItsStateByKnobAndColour) {
  Picture on = buildSwitch(true);
  Picture off = buildSwitch(false);
  ASSERT_EQ(on.width, off.width);
  ASSERT_EQ(on.height, off.height);
  int midY = on.height / 2;
  int knobInset = on.height / 2;
  EXPECT_GT(lightness(on.pixel(on.width - knobInset, midY)), 200);
  EXPECT_GT(lightness(off.pixel(knobInset, midY)), 200);
  const std::uint8_t* onTrack = on.pixel(10, midY);
  const std::uint8_t* offTrack = off.pixel(off.width - 10, midY);
  EXPECT_GT(onTrack[1], onTrack[0] + 60);
  EXPECT_LT(std::abs(int{offTrack[1]} - int{offTrack[0]}), 12);
  EXPECT_NE(on.rgba, off.rgba);
}

// Panels and buttons are made at the size asked for, and a panel's middle is plain
// so that text sits on a calm ground.
TEST(UiPicturesTest, PanelAndButtonComeAtTheRequestedSize) {
  struct Size {
    int w;
    int h;
  };
  for (Size s : {Size{640, 480}, Size{300, 500}}) {
    Picture panel = buildPanel(s.w, s.h);
    Picture button = buildButton(s.w, s.h / 4);
    EXPECT_EQ(panel.width, s.w);
    EXPECT_EQ(panel.height, s.h);
    EXPECT_EQ(button.width, s.w);
    EXPECT_EQ(button.height, s.h / 4);
    EXPECT_EQ(panel.pixel(0, 0)[3], 0);
    for (int y = s.h / 5; y < s.h * 4 / 5; y += 7) {
      int lo = 255;
      int hi = 0;
      for (int x = s.w / 5; x < s.w * 4 / 5; ++x) {
        lo = std::min(lo, lightness(panel.pixel(x, y)));
        hi = std::max(hi, lightness(panel.pixel(x, y)));
        EXPECT_EQ(panel.pixel(x, y)[3], 255);
      }
      EXPECT_LE(hi - lo, 1) << "row " << y;
    }
  }
}

// The felt is opaque green with a darker rim than middle.
TEST(UiPicturesTest, FeltIsOpaqueGreenWithADarkerRim) {
  Picture felt = buildFelt(512, 288);
  long centre = 0;
  long corner = 0;
  for (int y = 0; y < felt.height; ++y) {
    for (int x = 0; x < felt.width; ++x) {
      const std::uint8_t* p = felt.pixel(x, y);
      ASSERT_EQ(p[3], 255);
      ASSERT_GT(p[1], p[0]);
      ASSERT_GT(p[1], p[2]);
    }
  }
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      corner += felt.pixel(x, y)[1];
      centre += felt.pixel(248 + x, 136 + y)[1];
    }
  }
  EXPECT_LT(corner * 10, centre * 8);
}

}  // namespace
}  // namespace content

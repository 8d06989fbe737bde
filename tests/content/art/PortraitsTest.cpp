#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "content/art/Portraits.h"

namespace content {
namespace {

using platform::Picture;

// Share of pixels whose colour differs clearly between two pictures.
double differingShare(const Picture& a, const Picture& b) {
  int differing = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      int d = 0;
      for (int c = 0; c < 4; ++c) {
        d += std::abs(int{a.pixel(x, y)[c]} - int{b.pixel(x, y)[c]});
      }
      differing += d > 48 ? 1 : 0;
    }
  }
  return static_cast<double>(differing) / (a.width * a.height);
}

TEST(PortraitsTest, TenSquareRoundPortraitsInRosterOrder) {
  std::vector<Picture> portraits = buildPortraits();
  ASSERT_EQ(portraits.size(), 10u);
  for (std::size_t i = 0; i < portraits.size(); ++i) {
    const Picture& p = portraits[i];
    EXPECT_EQ(p.name, "portrait" + std::to_string(i));
    EXPECT_EQ(p.width, kPortraitSize);
    EXPECT_EQ(p.height, kPortraitSize);
    // Round: the corners are see-through, the face in the middle is opaque.
    EXPECT_EQ(p.pixel(0, 0)[3], 0);
    EXPECT_EQ(p.pixel(kPortraitSize - 1, kPortraitSize - 1)[3], 0);
    EXPECT_EQ(p.pixel(kPortraitSize / 2, kPortraitSize / 2)[3], 255);
  }
}

// Every opponent looks clearly different from every other: ground, hair and
// features change a good part of the picture, not a few pixels.
TEST(PortraitsTest, EveryPairOfPortraitsLooksDifferent) {
  std::vector<Picture> portraits = buildPortraits();
  for (std::size_t a = 0; a < portraits.size(); ++a) {
    for (std::size_t b = a + 1; b < portraits.size(); ++b) {
      EXPECT_GT(differingShare(portraits[a], portraits[b]), 0.25)
          << "portraits " << a << " and " << b;
    }
  }
}

// The player's badge stands on the same round ground as the portraits: see-through on exactly the
// same pixels, opaque all over inside the soft edge, the same white rim, and no face (plain ground
// across the middle).
TEST(PortraitsTest, ThePlayersBadgeHasThePortraitsRoundOutlineAndRim) {
  const Picture badge = buildPlayerBadge();
  const Picture portrait = buildPortrait(0);
  EXPECT_EQ(badge.name, "playerBadge");
  ASSERT_EQ(badge.width, kPortraitSize);
  ASSERT_EQ(badge.height, kPortraitSize);
  const float half = kPortraitSize / 2.0f;
  int seeThroughDifferences = 0;
  int holes = 0;
  for (int y = 0; y < kPortraitSize; ++y) {
    for (int x = 0; x < kPortraitSize; ++x) {
      const std::uint8_t a = badge.pixel(x, y)[3];
      seeThroughDifferences += (a == 0) != (portrait.pixel(x, y)[3] == 0) ? 1 : 0;
      const float r = std::hypot(x + 0.5f - half, y + 0.5f - half);
      holes += r < half - 3.0f && a != 255 ? 1 : 0;
    }
  }
  EXPECT_EQ(seeThroughDifferences, 0);
  EXPECT_EQ(holes, 0);
  // The rim, 3 pixels in from the edge at the top: near white on both.
  for (const Picture* p : {&badge, &portrait}) {
    const std::uint8_t* rim = p->pixel(kPortraitSize / 2, 3);
    EXPECT_GT(std::min({rim[0], rim[1], rim[2]}), 200) << p->name;
  }
  // Plain ground where a portrait has a face: neighbouring pixels barely differ.
  const std::uint8_t* left = badge.pixel(kPortraitSize / 2 - 20, kPortraitSize / 2);
  const std::uint8_t* right = badge.pixel(kPortraitSize / 2 + 20, kPortraitSize / 2);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(left[c], right[c], 12) << "channel " << c;
  }
}

}  // namespace
}  // namespace content

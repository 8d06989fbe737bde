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
    EXPECT_EQ(p.width, portraitSize);
    EXPECT_EQ(p.height, portraitSize);
    // Round: the corners are see-through, the face in the middle is opaque.
    EXPECT_EQ(p.pixel(0, 0)[3], 0);
    EXPECT_EQ(p.pixel(portraitSize - 1, portraitSize - 1)[3], 0);
    EXPECT_EQ(p.pixel(portraitSize / 2, portraitSize / 2)[3], 255);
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

}  // namespace
}  // namespace content

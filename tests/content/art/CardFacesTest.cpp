#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/CardFaces.h"

namespace content {
namespace {

using platform::Picture;

class CardFacesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { faces = new std::vector<Picture>(buildCardFaces()); }
  static void TearDownTestSuite() {
    delete faces;
    faces = nullptr;
  }
  static const Picture& face(int s) { return (*faces)[static_cast<std::size_t>(s)]; }
  static std::vector<Picture>* faces;
};

std::vector<Picture>* CardFacesTest::faces = nullptr;

// Printed ink: clearly darker or more saturated than the white paper.
bool isInk(const std::uint8_t* p) {
  int lowest = std::min({p[0], p[1], p[2]});
  return p[3] > 128 && lowest < 110;
}

// Sum of absolute channel differences over a box of two pictures.
long boxDifference(const Picture& a, const Picture& b, PixelBox box) {
  long sum = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        sum += std::abs(int{a.pixel(x, y)[c]} - int{b.pixel(x, y)[c]});
      }
    }
  }
  return sum;
}

// Connected blobs of ink (8-neighbourhood) inside a box.
int countInkBlobs(const Picture& picture, PixelBox box) {
  std::vector<int> label(static_cast<std::size_t>(box.width * box.height), 0);
  int blobs = 0;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      auto at = [&](int px, int py) -> int& {
        return label[static_cast<std::size_t>(py * box.width + px)];
      };
      if (at(x, y) != 0 || !isInk(picture.pixel(box.x + x, box.y + y))) {
        continue;
      }
      ++blobs;
      stack.push_back({x, y});
      at(x, y) = blobs;
      while (!stack.empty()) {
        auto [cx, cy] = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = cx + dx;
            int ny = cy + dy;
            if (nx < 0 || ny < 0 || nx >= box.width || ny >= box.height || at(nx, ny) != 0 ||
                !isInk(picture.pixel(box.x + nx, box.y + ny))) {
              continue;
            }
            at(nx, ny) = blobs;
            stack.push_back({nx, ny});
          }
        }
      }
    }
  }
  return blobs;
}

TEST_F(CardFacesTest, FiftyTwoNamedFacesShapedLikeTheCard) {
  ASSERT_EQ(faces->size(), 52u);
  for (int s = 0; s < game::kNumberOfCards; ++s) {
    EXPECT_EQ(face(s).name, "face" + std::to_string(s));
    EXPECT_EQ(face(s).width, kCardPictureWidth);
    EXPECT_EQ(face(s).height, kCardPictureHeight);
    // A card is 1 x 1.4 world units.
    EXPECT_EQ(face(s).width * 7, face(s).height * 5);
    EXPECT_EQ(face(s).rgba.size(), static_cast<std::size_t>(face(s).width * face(s).height * 4));
  }
}

TEST_F(CardFacesTest, FacesArePairwiseDistinct) {
  for (int a = 0; a < game::kNumberOfCards; ++a) {
    for (int b = a + 1; b < game::kNumberOfCards; ++b) {
      EXPECT_NE(face(a).rgba, face(b).rgba) << "faces " << a << " and " << b;
    }
  }
}

// Each face's top-left corner index is, of all 52 rank and suit indices, the one
// of its own face number: rank s % 13 + 1 and suit s / 13.
TEST_F(CardFacesTest, CornerIndexNamesTheRankAndSuitOfTheFaceNumber) {
  PixelBox box = cornerIndexBox();
  std::vector<Picture> references;
  for (int s = 0; s < game::kNumberOfCards; ++s) {
    Canvas card = drawBlankCard();
    card.draw(drawCornerIndex(s % 13 + 1, static_cast<Suit>(s / 13)), box.x, box.y);
    references.push_back(card.toPicture("index"));
  }
  for (int s = 0; s < game::kNumberOfCards; ++s) {
    int best = -1;
    long bestDifference = 0;
    for (int r = 0; r < game::kNumberOfCards; ++r) {
      long d = boxDifference(face(s), references[static_cast<std::size_t>(r)], box);
      if (best < 0 || d < bestDifference) {
        best = r;
        bestDifference = d;
      }
    }
    EXPECT_EQ(best, s) << "face " << s;
    EXPECT_EQ(bestDifference, 0) << "face " << s;
  }
}

struct KnownFace {
  int face;
  const char* rank;
  Suit suit;
};

TEST_F(CardFacesTest, TableEntriesMatchTheirCards) {
  const KnownFace cases[] = {{0, "A", Suit::Clubs},     {12, "K", Suit::Clubs},
                             {13, "A", Suit::Diamonds}, {22, "10", Suit::Diamonds},
                             {38, "K", Suit::Spades},   {39, "A", Suit::Hearts},
                             {51, "K", Suit::Hearts}};
  for (const KnownFace& c : cases) {
    EXPECT_STREQ(rankLabel(rankOfFace(c.face)), c.rank) << c.face;
    EXPECT_EQ(suitOfFace(c.face), c.suit) << c.face;
  }
}

// Hearts and diamonds are printed red, clubs and spades black.
TEST_F(CardFacesTest, CornerInkIsRedForHeartsAndDiamonds) {
  PixelBox box = cornerIndexBox();
  for (int s = 0; s < game::kNumberOfCards; ++s) {
    bool red = (s >= 13 && s <= 25) || s >= 39;
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = box.y; y < box.y + box.height; ++y) {
      for (int x = box.x; x < box.x + box.width; ++x) {
        const std::uint8_t* p = face(s).pixel(x, y);
        if (isInk(p)) {
          for (int c = 0; c < 3; ++c) {
            sum[c] += p[c];
          }
          ++count;
        }
      }
    }
    ASSERT_GT(count, 200) << "face " << s;
    double r = sum[0] / count;
    double g = sum[1] / count;
    if (red) {
      EXPECT_GT(r, 150.0) << "face " << s;
      EXPECT_LT(g, 80.0) << "face " << s;
    } else {
      EXPECT_LT(r, 60.0) << "face " << s;
      EXPECT_LT(g, 60.0) << "face " << s;
    }
  }
}

// The centre of a numbered card carries as many pips as its rank.
TEST_F(CardFacesTest, NumberedCardsShowTheirRankInPips) {
  PixelBox box = cornerIndexBox();
  // Between the two index columns, over the whole height.
  PixelBox centre{box.x + box.width + 2, 0, kCardPictureWidth - 2 * (box.x + box.width + 2),
                  kCardPictureHeight};
  for (int suit = 0; suit < 4; ++suit) {
    for (int rank = 2; rank <= 10; ++rank) {
      int s = suit * 13 + rank - 1;
      EXPECT_EQ(countInkBlobs(face(s), centre), rank) << "face " << s;
    }
  }
}

// Gold printing, as on the court cards' crowns and the ace of spades: bright red and green, little
// blue.
bool isGold(const std::uint8_t* p) { return p[3] > 128 && p[0] > 170 && p[1] > 110 && p[2] < 100; }

int countPixels(const Picture& picture, PixelBox box, bool (*is)(const std::uint8_t*)) {
  int count = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      count += is(picture.pixel(x, y)) ? 1 : 0;
    }
  }
  return count;
}

// An ace's centre pip is far larger than the pips of the numbered cards, and only the ace of
// spades carries gold ornament.
TEST_F(CardFacesTest, AcesShowOneLargeCentrePipAndTheSpadeIsOrnate) {
  const PixelBox whole{0, 0, kCardPictureWidth, kCardPictureHeight};
  PixelBox box = cornerIndexBox();
  PixelBox centre{box.x + box.width + 2, box.y + box.height + 2,
                  kCardPictureWidth - 2 * (box.x + box.width + 2),
                  kCardPictureHeight - 2 * (box.y + box.height + 2)};
  for (int suit = 0; suit < 4; ++suit) {
    const Picture& ace = face(suit * 13);
    const Picture& two = face(suit * 13 + 1);
    // The two's pips lie near the edges, outside this box; the ace's one pip fills it.
    EXPECT_GT(countPixels(ace, centre, isInk), 8 * countPixels(two, centre, isInk) + 4000)
        << "suit " << suit;
    const int gold = countPixels(ace, whole, isGold);
    if (static_cast<Suit>(suit) == Suit::Spades) {
      EXPECT_GT(gold, 600);
    } else {
      EXPECT_EQ(gold, 0) << "suit " << suit;
    }
  }
}

// The bottom-right index is the top-left one turned by 180 degrees.
TEST_F(CardFacesTest, BottomIndexIsTheTopIndexTurned) {
  PixelBox box = cornerIndexBox();
  for (int s = 0; s < game::kNumberOfCards; ++s) {
    int worst = 0;
    for (int y = box.y; y < box.y + box.height; ++y) {
      for (int x = box.x; x < box.x + box.width; ++x) {
        const std::uint8_t* top = face(s).pixel(x, y);
        const std::uint8_t* bottom =
            face(s).pixel(kCardPictureWidth - 1 - x, kCardPictureHeight - 1 - y);
        for (int c = 0; c < 4; ++c) {
          worst = std::max(worst, std::abs(int{top[c]} - int{bottom[c]}));
        }
      }
    }
    EXPECT_LE(worst, 2) << "face " << s;
  }
}

// Corners outside the rounded outline are see-through, the middle is opaque.
TEST_F(CardFacesTest, RoundedCornersAreTransparent) {
  for (int s : {0, 25, 51}) {
    EXPECT_EQ(face(s).pixel(0, 0)[3], 0);
    EXPECT_EQ(face(s).pixel(kCardPictureWidth - 1, kCardPictureHeight - 1)[3], 0);
    EXPECT_EQ(face(s).pixel(kCardPictureWidth / 2, 2)[3], 255);
  }
}

}  // namespace
}  // namespace content

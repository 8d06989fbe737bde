// The deck's styles: four suit colours and large corner indices change the faces they claim to
// change and no others, and the corners still name each card.

#include <cstdlib>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/CardFaces.h"

namespace content {
namespace {

using platform::Picture;

struct StyledDeck {
  DeckStyle style;
  std::vector<Picture> faces;
};

// The default deck and the three other styles, each built once.
const std::vector<StyledDeck>& decks() {
  static const std::vector<StyledDeck> all = [] {
    std::vector<StyledDeck> built;
    for (DeckStyle style : {DeckStyle{false, false}, DeckStyle{true, false}, DeckStyle{false, true},
                            DeckStyle{true, true}}) {
      built.push_back({style, buildCardFaces(style)});
    }
    return built;
  }();
  return all;
}

// Average colour of the printed ink (clearly darker or more saturated than the paper) in a box.
struct Ink {
  int pixels = 0;
  double r = 0;
  double g = 0;
  double b = 0;
};

Ink inkIn(const Picture& picture, PixelBox box) {
  Ink ink;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      const std::uint8_t* p = picture.pixel(x, y);
      if (p[3] > 128 && std::min({p[0], p[1], p[2]}) < 110) {
        ++ink.pixels;
        ink.r += p[0];
        ink.g += p[1];
        ink.b += p[2];
      }
    }
  }
  if (ink.pixels > 0) {
    ink.r /= ink.pixels;
    ink.g /= ink.pixels;
    ink.b /= ink.pixels;
  }
  return ink;
}

enum class Hue { black, red, green, blue, other };

Hue hueOf(const Ink& ink) {
  if (ink.r < 60 && ink.g < 60 && ink.b < 60) return Hue::black;
  if (ink.r > ink.g + 80 && ink.r > ink.b + 60) return Hue::red;
  if (ink.g > ink.r + 60 && ink.g > ink.b + 30) return Hue::green;
  if (ink.b > ink.r + 80 && ink.b > ink.g + 60) return Hue::blue;
  return Hue::other;
}

// The corner indices print clubs green and diamonds blue in a four-colour deck; spades stay
// black and hearts red in every style.
TEST(DeckStyleTest, CornerInkFollowsTheFourColourChoice) {
  const std::map<Suit, Hue> usual = {{Suit::clubs, Hue::black},
                                     {Suit::diamonds, Hue::red},
                                     {Suit::spades, Hue::black},
                                     {Suit::hearts, Hue::red}};
  const std::map<Suit, Hue> fourColour = {{Suit::clubs, Hue::green},
                                          {Suit::diamonds, Hue::blue},
                                          {Suit::spades, Hue::black},
                                          {Suit::hearts, Hue::red}};
  for (const StyledDeck& deck : decks()) {
    const PixelBox box = cornerIndexBox(deck.style);
    for (int s = 0; s < cardFaceCount; ++s) {
      const Ink ink = inkIn(deck.faces[static_cast<std::size_t>(s)], box);
      ASSERT_GT(ink.pixels, 200) << "face " << s;
      const Suit suit = suitOfFace(s);
      EXPECT_EQ(hueOf(ink), (deck.style.fourColour ? fourColour : usual).at(suit))
          << "face " << s << " four colours " << deck.style.fourColour;
    }
  }
}

// A style redraws exactly the faces it says differ, which is what the table swaps when the player
// changes it: every face for large indices, the clubs and diamonds for four colours.
TEST(DeckStyleTest, StylesChangeTheFacesTheyClaimAndNoOthers) {
  const StyledDeck& usual = decks()[0];
  for (const StyledDeck& deck : decks()) {
    for (int s = 0; s < cardFaceCount; ++s) {
      const auto i = static_cast<std::size_t>(s);
      EXPECT_EQ(deck.faces[i].rgba != usual.faces[i].rgba, faceDiffersFromDefault(s, deck.style))
          << "face " << s;
    }
  }
  EXPECT_FALSE(faceDiffersFromDefault(38, {true, false}));  // king of spades
  EXPECT_TRUE(faceDiffersFromDefault(13, {true, false}));   // ace of diamonds
}

// Large indices are larger and print more ink, and the pips and pictures keep clear of them: the
// corner box holds the index alone, the same as one printed on a blank card.
TEST(DeckStyleTest, LargeIndicesAreLargerAndStandClear) {
  const StyledDeck& usual = decks()[0];
  for (const StyledDeck& deck : decks()) {
    const PixelBox box = cornerIndexBox(deck.style);
    for (int s = 0; s < cardFaceCount; ++s) {
      const Picture& face = deck.faces[static_cast<std::size_t>(s)];
      Canvas alone = drawBlankCard();
      alone.draw(drawCornerIndex(rankOfFace(s), suitOfFace(s), deck.style), box.x, box.y);
      const Picture reference = alone.toPicture("index");
      int worst = 0;
      for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
          for (int c = 0; c < 4; ++c) {
            worst =
                std::max(worst, std::abs(int{face.pixel(x, y)[c]} - int{reference.pixel(x, y)[c]}));
          }
        }
      }
      EXPECT_EQ(worst, 0) << "face " << s << " large " << deck.style.largeIndices;
      if (deck.style.largeIndices) {
        const int small = inkIn(usual.faces[static_cast<std::size_t>(s)], cornerIndexBox()).pixels;
        EXPECT_GT(inkIn(face, box).pixels, small * 3 / 2) << "face " << s;
      }
    }
  }
}

}  // namespace
}  // namespace content

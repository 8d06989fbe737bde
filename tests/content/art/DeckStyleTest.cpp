// The deck's styles: four suit colours and large corner indices change the faces they claim to
// change and no others, and the corners still name each card.

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/CardFaces.h"
#include "tests/content/art/InkHue.h"

namespace content {
namespace {

using platform::Picture;
using test::expectedHue;
using test::inkIn;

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

// The corner indices print clubs green and diamonds blue in a four-colour deck; spades stay
// black and hearts red in every style.
TEST(DeckStyleTest, CornerInkFollowsTheFourColourChoice) {
  for (const StyledDeck& deck : decks()) {
    const PixelBox box = cornerIndexBox(deck.style);
    for (int s = 0; s < game::kNumberOfCards; ++s) {
      const test::Ink ink = inkIn(deck.faces[static_cast<std::size_t>(s)], box);
      ASSERT_GT(ink.pixels, 200) << "face " << s;
      EXPECT_EQ(ink.hue, expectedHue(suitOfFace(s), deck.style.fourColour))
          << "face " << s << " four colours " << deck.style.fourColour;
    }
  }
}

// A style redraws exactly the faces it says differ, which is what the table swaps when the player
// changes it: every face for large indices, the clubs and diamonds for four colours.
TEST(DeckStyleTest, StylesChangeTheFacesTheyClaimAndNoOthers) {
  const StyledDeck& usual = decks()[0];
  for (const StyledDeck& deck : decks()) {
    for (int s = 0; s < game::kNumberOfCards; ++s) {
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
  const Canvas blank = drawBlankCard();
  for (const StyledDeck& deck : decks()) {
    const PixelBox box = cornerIndexBox(deck.style);
    for (int s = 0; s < game::kNumberOfCards; ++s) {
      const Picture& face = deck.faces[static_cast<std::size_t>(s)];
      // The blank card's corner with the index printed on it, cut to the box.
      Canvas alone(box.width, box.height);
      alone.draw(blank, -box.x, -box.y);
      alone.draw(drawCornerIndex(rankOfFace(s), suitOfFace(s), deck.style), 0, 0);
      const Picture reference = alone.toPicture("index");
      int worst = 0;
      for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
          for (int c = 0; c < 4; ++c) {
            worst = std::max(worst, std::abs(int{face.pixel(box.x + x, box.y + y)[c]} -
                                             int{reference.pixel(x, y)[c]}));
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

// The court pictures: each of the twelve its own, double-headed, printed in the suit's colour of
// the deck's style, and told apart still when the card is drawn about 55 pixels wide.

#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/CourtFigures.h"

namespace content {
namespace {

using platform::Picture;

const DeckStyle kStyles[] = {{false, false}, {true, false}, {false, true}, {true, true}};

int courtFace(Suit suit, int rank) { return static_cast<int>(suit) * 13 + rank - 1; }

Picture courtCard(int face, const DeckStyle& style) {
  return buildCardFace(face, drawBlankCard(), style);
}

// Mean absolute channel difference over a box.
double meanDifference(const Picture& a, const Picture& b, PixelBox box) {
  long sum = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      for (int c = 0; c < 3; ++c) {
        sum += std::abs(int{a.pixel(x, y)[c]} - int{b.pixel(x, y)[c]});
      }
    }
  }
  return static_cast<double>(sum) / (3.0 * box.width * box.height);
}

// Pixels within `tolerance` (per channel, 0..255) of a colour.
int countNear(const Picture& picture, PixelBox box, Color colour, int tolerance) {
  int count = 0;
  const int want[3] = {static_cast<int>(colour.r * 255.0f + 0.5f),
                       static_cast<int>(colour.g * 255.0f + 0.5f),
                       static_cast<int>(colour.b * 255.0f + 0.5f)};
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      const std::uint8_t* p = picture.pixel(x, y);
      bool near = true;
      for (int c = 0; c < 3; ++c) {
        near = near && std::abs(int{p[c]} - want[c]) <= tolerance;
      }
      count += near ? 1 : 0;
    }
  }
  return count;
}

// Bilinear sampling at pixel centres, as the renderers draw a picture smaller than it is.
Picture scaledTo(const Picture& p, int width) {
  const int height = static_cast<int>(std::lround(p.height * static_cast<double>(width) / p.width));
  Picture out("small", width, height);
  const double sx = static_cast<double>(p.width) / width;
  const double sy = static_cast<double>(p.height) / height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double fx = std::max(0.0, (x + 0.5) * sx - 0.5);
      const double fy = std::max(0.0, (y + 0.5) * sy - 0.5);
      const int x0 = static_cast<int>(fx);
      const int y0 = static_cast<int>(fy);
      const int x1 = std::min(p.width - 1, x0 + 1);
      const int y1 = std::min(p.height - 1, y0 + 1);
      const double tx = fx - x0;
      const double ty = fy - y0;
      for (int c = 0; c < 4; ++c) {
        const double v = p.pixel(x0, y0)[c] * (1 - tx) * (1 - ty) +
                         p.pixel(x1, y0)[c] * tx * (1 - ty) + p.pixel(x0, y1)[c] * (1 - tx) * ty +
                         p.pixel(x1, y1)[c] * tx * ty;
        out.pixel(x, y)[c] = static_cast<std::uint8_t>(std::lround(v));
      }
    }
  }
  return out;
}

struct StyledCourts {
  DeckStyle style;
  std::vector<int> faces;  // jack, queen, king of clubs, then diamonds, spades, hearts
  std::vector<Picture> cards;
};

// The twelve court cards in each of the four styles, built once.
const std::vector<StyledCourts>& courts() {
  static const std::vector<StyledCourts> all = [] {
    std::vector<StyledCourts> built;
    for (const DeckStyle& style : kStyles) {
      StyledCourts set{style, {}, {}};
      for (Suit suit : {Suit::Clubs, Suit::Diamonds, Suit::Spades, Suit::Hearts}) {
        for (int rank = 11; rank <= 13; ++rank) {
          set.faces.push_back(courtFace(suit, rank));
          set.cards.push_back(courtCard(set.faces.back(), style));
        }
      }
      built.push_back(std::move(set));
    }
    return built;
  }();
  return all;
}

// Any two of the twelve pictures differ over the frame, not only in their corners: another rank
// of the same suit has another figure, another suit another colouring.
TEST(CourtFiguresTest, EachCourtPictureIsItsOwn) {
  for (const auto& [style, faces, cards] : courts()) {
    const PixelBox frame = courtFrameBox(style);
    for (std::size_t a = 0; a < cards.size(); ++a) {
      for (std::size_t b = a + 1; b < cards.size(); ++b) {
        EXPECT_GT(meanDifference(cards[a], cards[b], frame), 8.0)
            << "faces " << faces[a] << " and " << faces[b] << " in style " << style.fourColour
            << style.largeIndices;
      }
    }
  }
}

// The lower half of the frame is the upper half turned, so the card reads the same either way up.
TEST(CourtFiguresTest, PictureIsDoubleHeaded) {
  for (const auto& [style, faces, cards] : courts()) {
    const PixelBox frame = courtFrameBox(style);
    for (std::size_t i = 0; i < cards.size(); ++i) {
      int worst = 0;
      for (int y = frame.y; y < frame.y + frame.height; ++y) {
        for (int x = frame.x; x < frame.x + frame.width; ++x) {
          const std::uint8_t* p = cards[i].pixel(x, y);
          const std::uint8_t* q =
              cards[i].pixel(kCardPictureWidth - 1 - x, kCardPictureHeight - 1 - y);
          for (int c = 0; c < 4; ++c) {
            worst = std::max(worst, std::abs(int{p[c]} - int{q[c]}));
          }
        }
      }
      EXPECT_LE(worst, 2) << "face " << faces[i];
    }
  }
}

// The figure wears the suit's ink of the deck's style: a good share of the frame is printed in
// it, and where the style changes a suit's colour, hardly any in the old one.
TEST(CourtFiguresTest, RobesAreInTheSuitsInk) {
  for (const auto& [style, faces, cards] : courts()) {
    const PixelBox frame = courtFrameBox(style);
    const int area = frame.width * frame.height;
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const Suit suit = suitOfFace(faces[i]);
      const Color own = deckInk(suit, style);
      const Color usual = deckInk(suit, DeckStyle{});
      EXPECT_GT(countNear(cards[i], frame, own, 12), area / 12) << "face " << faces[i];
      if (own.r != usual.r || own.g != usual.g || own.b != usual.b) {
        EXPECT_LT(countNear(cards[i], frame, usual, 6), area / 40) << "face " << faces[i];
      }
    }
  }
}

// At the smallest size the table draws a card, the three figures of a suit still differ plainly.
TEST(CourtFiguresTest, FiguresDifferAtTheSmallestCardSize) {
  constexpr int kSmallWidth = 55;
  for (const auto& [style, faces, cards] : courts()) {
    const PixelBox frame = courtFrameBox(style);
    const double k = static_cast<double>(kSmallWidth) / kCardPictureWidth;
    const PixelBox small{
        static_cast<int>(std::ceil(frame.x * k)), static_cast<int>(std::ceil(frame.y * k)),
        static_cast<int>(frame.width * k) - 1, static_cast<int>(frame.height * k) - 1};
    for (std::size_t suit = 0; suit < 4; ++suit) {
      for (std::size_t a = 0; a < 3; ++a) {
        for (std::size_t b = a + 1; b < 3; ++b) {
          const Picture& first = cards[suit * 3 + a];
          const Picture& second = cards[suit * 3 + b];
          EXPECT_GT(
              meanDifference(scaledTo(first, kSmallWidth), scaledTo(second, kSmallWidth), small),
              10.0)
              << "faces " << faces[suit * 3 + a] << " and " << faces[suit * 3 + b];
        }
      }
    }
  }
}

}  // namespace
}  // namespace content

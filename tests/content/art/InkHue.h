#pragma once
// The colour family of the printed ink in a box of a picture or a rendered frame: what a player
// sees as black, red, green or blue print.

#include <algorithm>
#include <cstdint>

#include "content/art/CardFaces.h"

namespace content::test {

enum class Hue { Black, Red, Green, Blue, Other };

struct Ink {
  int pixels = 0;
  Hue hue = Hue::Other;
};

// Pixels clearly darker or more saturated than the paper count as ink; their average colour
// gives the hue.
inline Ink inkIn(const platform::Picture& picture, PixelBox box) {
  int pixels = 0;
  double r = 0;
  double g = 0;
  double b = 0;
  for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, picture.height); ++y) {
    for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, picture.width); ++x) {
      const std::uint8_t* p = picture.pixel(x, y);
      if (p[3] > 128 && std::min({p[0], p[1], p[2]}) < 110) {
        ++pixels;
        r += p[0];
        g += p[1];
        b += p[2];
      }
    }
  }
  Ink ink{pixels, Hue::Other};
  if (pixels == 0) return ink;
  r /= pixels;
  g /= pixels;
  b /= pixels;
  if (r < 60 && g < 60 && b < 60) {
    ink.hue = Hue::Black;
  } else if (r > g + 80 && r > b + 60) {
    ink.hue = Hue::Red;
  } else if (g > r + 60 && g > b + 30) {
    ink.hue = Hue::Green;
  } else if (b > r + 80 && b > g + 60) {
    ink.hue = Hue::Blue;
  }
  return ink;
}

// Black clubs and spades, red diamonds and hearts; clubs green and diamonds blue in four colours.
inline Hue expectedHue(Suit suit, bool fourColour) {
  switch (suit) {
    case Suit::Clubs:
      return fourColour ? Hue::Green : Hue::Black;
    case Suit::Diamonds:
      return fourColour ? Hue::Blue : Hue::Red;
    case Suit::Spades:
      return Hue::Black;
    case Suit::Hearts:
      return Hue::Red;
  }
  return Hue::Other;
}

}  // namespace content::test
